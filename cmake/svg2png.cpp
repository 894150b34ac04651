// Build tool: renders an SVG picture to a PNG at a scale of its own size, or at a given square size.
//   svg2png INPUT.svg OUTPUT.png SCALE      (SCALE 1 gives the picture's own size in pixels)
//   svg2png INPUT.svg OUTPUT.png --size N   (an N x N picture, for icons)
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    const bool square = argc == 5 && QByteArray(argv[3]) == "--size";
    if (argc != 4 && !square) {
        std::fprintf(stderr, "usage: svg2png INPUT.svg OUTPUT.png SCALE, or INPUT.svg OUTPUT.png --size N\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen"); // text in pictures needs fonts, not a display
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "svg2png: cannot read %s\n", argv[1]);
        return 1;
    }
    QSize size = renderer.defaultSize();
    if (square) {
        const int side = QByteArray(argv[4]).toInt();
        size = QSize(side, side);
    } else {
        size *= QByteArray(argv[3]).toDouble();
    }
    if (size.isEmpty()) {
        std::fprintf(stderr, "svg2png: bad size for %s\n", argv[1]);
        return 1;
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "svg2png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
