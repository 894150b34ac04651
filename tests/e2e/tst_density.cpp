#include "clientarea.h"
#include "desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include <algorithm>

// The experiment window at the densities of today's screens, on a screen that holds it at 200 %.
class TestDensity : public QObject
{
    Q_OBJECT

private slots:
    void crispAtTwiceTheDensity();
    void outlinesOnTheirDevicePixels_data();
    void outlinesOnTheirDevicePixels();
    void picturesAtTheirDensity_data();
    void picturesAtTheirDensity();
};

namespace {
// The build's rendering of a picture at a density, as the program carries it.
QImage rendering(const QString &picture, qreal scale)
{
    const QString suffix = scale == 1 ? QString() : '@' + QString::number(scale) + 'x';
    QImage image = QImage(qEnvironmentVariable("VELMORA_PICTURES") + '/' + picture + suffix + ".png")
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1); // Qt reads NAME@2x.png as a picture at 2: here its pixels alone count
    return image;
}

// Whether the rendering shows in that part of the screenshot, pixel for pixel: its opaque pixels as they are,
// the others over the background they let through. That background may be a gradient down the picture (the
// OK button's): each row's is what shows through a clear pixel of the row. Qt blends to within a unit.
bool showsRendering(const QImage &shot, const QRect &area, const QImage &rendering)
{
    QList<QPoint> opaque, blended;
    QList<int> clearColumn(rendering.height(), -1);
    for (int y = 0; y < rendering.height(); ++y) {
        for (int x = 0; x < rendering.width(); ++x) {
            const int alpha = qAlpha(rendering.pixel(x, y));
            if (alpha == 255)
                opaque.append(QPoint(x, y));
            else if (alpha == 0 && clearColumn[y] < 0)
                clearColumn[y] = x;
        }
        for (int x = 0; x < rendering.width() && clearColumn[y] >= 0; ++x)
            blended.append(QPoint(x, y));
    }
    if (opaque.isEmpty())
        return false;
    auto shown = [&shot](QPoint at) {
        return reinterpret_cast<const QRgb *>(shot.constScanLine(at.y()))[at.x()];
    };
    const QRect within = area & shot.rect();
    for (int top = within.top(); top + rendering.height() <= within.bottom() + 1; ++top) {
        for (int left = within.left(); left + rendering.width() <= within.right() + 1; ++left) {
            const QPoint at(left, top);
            const auto opaqueDiffers = [&](QPoint p) { return shown(at + p) != rendering.pixel(p); };
            const auto blendDiffers = [&](QPoint p) {
                const QRgb over = rendering.pixel(p); // premultiplied
                const QRgb background = shown(at + QPoint(clearColumn[p.y()], p.y()));
                const QRgb seen = shown(at + p);
                const int through = 255 - qAlpha(over);
                auto channelDiffers = [through](int over, int background, int seen) {
                    return qAbs(over + background * through / 255 - seen) > 1;
                };
                return channelDiffers(qRed(over), qRed(background), qRed(seen))
                    || channelDiffers(qGreen(over), qGreen(background), qGreen(seen))
                    || channelDiffers(qBlue(over), qBlue(background), qBlue(seen));
            };
            if (std::none_of(opaque.cbegin(), opaque.cend(), opaqueDiffers)
                && std::none_of(blended.cbegin(), blended.cend(), blendDiffers))
                return true;
        }
    }
    return false;
}
} // namespace

// At 200 % the layout keeps its logical pixels and the screens stay sharp: nothing but their own colours,
// and the lines on the device pixels of their logical ones.
void TestDensity::crispAtTwiceTheDensity()
{
    if (QGuiApplication::primaryScreen()->geometry().width() < 2048)
        QSKIP("needs a 2048 x 1536 screen");
    Desktop desktop;
    QVERIFY(desktop.start(2));
    QCOMPARE(desktop.windowGeometry().width(), 2 * 640);
    desktop.keys({"End", "Return"});
    const QPoint screen3 = desktop.clientOrigin() + 2 * screens[2];
    QTRY_VERIFY_WITH_TIMEOUT(desktop.screenshot().pixel(screen3 + QPoint(2 * 208, 2 * 75)) == yellow, 5000);

    const QImage shot = desktop.screenshot();
    for (const QPoint &screen : screens) {
        const QPoint origin = desktop.clientOrigin() + 2 * screen;
        QSet<QRgb> colours;
        for (int y = 0; y < 2 * 89; ++y)
            for (int x = 0; x < 2 * 209; ++x)
                colours.insert(shot.pixel(origin + QPoint(x, y)));
        QCOMPARE(colours, (QSet<QRgb>{navy, blue, yellow}));
        // Columns 150 to 208 of the sweep: the trace is back at rest there. The axis (logical row 44) and
        // the resting trace (row 75) cover the two device rows of their logical row, as 2 x 2 blocks.
        for (int x = 2 * 150; x < 2 * 209; ++x) {
            QList<int> blueRows, yellowRows;
            for (int y = 0; y < 2 * 89; ++y) {
                const QRgb pixel = shot.pixel(origin + QPoint(x, y));
                if (pixel == blue)
                    blueRows.append(y);
                else if (pixel == yellow)
                    yellowRows.append(y);
            }
            QCOMPARE(blueRows, (QList<int>{88, 89}));
            QCOMPARE(yellowRows, (QList<int>{150, 151}));
        }
    }
    desktop.key("alt+F4");
    QVERIFY(desktop.waitForExit());
}

void TestDensity::outlinesOnTheirDevicePixels_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("200 %") << 2.0;
}

// A one-pixel outline covers the device pixels of its logical pixel on all four sides, and the shape's own
// pixels stop at it: the reference electrode's upright, black round maroon; the progress bar after a run,
// whose black outline lies under its frame's bevel; the scroll bar's focus frame; the bevels of a raised
// panel, four pixels deep, and of a sunken readout box, whose right edge is one device pixel wide at 150 %
// (Qt's own bevel spills over it). Qt rounds a logical edge to the nearest device one, halves up: at 150 %
// logical pixels alternate between two device pixels and one.
void TestDensity::outlinesOnTheirDevicePixels()
{
    QFETCH(qreal, scale);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    if (640 * scale > screen.width() || 414 * scale > screen.height())
        QSKIP("the window does not fit the screen at that scale");
    auto device = [scale](int logical) { return qFloor(logical * scale + 0.5); };

    struct Scan
    {
        const char *what;
        Qt::Orientation along; // Horizontal: along a row
        int at;                // the row or column, in logical pixels of the client area
        int from;              // where the scan starts on it
        QString expected;      // a symbol for each logical pixel from there on; '.' for any other colour
        QMap<QRgb, QChar> symbols;
    };
    const QMap<QRgb, QChar> electrode = {{black, 'k'}, {qRgb(128, 0, 0), 'm'}};
    const QMap<QRgb, QChar> bar = {{black, 'k'}, {qRgb(0, 255, 0), 'g'}};
    const QMap<QRgb, QChar> focus = {{qRgb(0x30, 0x8c, 0xc6), 'h'}};
    const QMap<QRgb, QChar> panel = {{qRgb(255, 255, 255), 'l'}, {qRgb(0x9f, 0x9f, 0x9f), 'd'}};
    const QMap<QRgb, QChar> readout = {{qRgb(0x37, 0xa1, 0xe4), 'l'}, {qRgb(0x20, 0x5d, 0x84), 'd'}};
    const QList<Scan> scans = {
        {"electrode, across", Qt::Horizontal, 135, 318, "..kmmk..", electrode},
        {"electrode, its top row", Qt::Horizontal, 128, 318, "..kkkk..", electrode},
        {"electrode, its bottom row", Qt::Horizontal, 163, 318, "..kkkk..", electrode},
        {"electrode, down", Qt::Vertical, 321, 126, "..k" + QString(34, 'm') + "k..", electrode},
        {"progress bar, across", Qt::Horizontal, 264, 14, "..." + QString(167, 'g') + "...", bar},
        {"progress bar, down", Qt::Vertical, 100, 254, "..." + QString(15, 'g') + "...", bar},
        {"scroll bar, across", Qt::Horizontal, 104, 6, "..h" + QString(103, '.') + "h..", focus},
        {"scroll bar, down", Qt::Vertical, 60, 94, "..h" + QString(15, '.') + "h..", focus},
        {"raised panel, down", Qt::Vertical, 195, 144, QString(4, 'l') + QString(129, '.') + QString(4, 'd'), panel},
        {"readout box, across", Qt::Horizontal, 129, 496, "..d" + QString(62, '.') + "l..", readout},
    };

    Desktop desktop;
    QVERIFY(desktop.start(scale));
    desktop.key("Return"); // a run at level 0, to its end
    const QPoint trace = desktop.clientOrigin() + QPoint(device(screens[2].x() + 208), device(screens[2].y() + 75));
    QTRY_VERIFY_WITH_TIMEOUT(desktop.screenshot().pixel(trace) == yellow, 5000);
    const QImage shot = desktop.screenshot();
    for (const Scan &scan : scans) {
        QString expected, shown;
        for (int i = 0; i < scan.expected.size(); ++i) {
            for (int d = device(scan.from + i); d < device(scan.from + i + 1); ++d) {
                const QPoint pixel = scan.along == Qt::Horizontal ? QPoint(d, device(scan.at)) : QPoint(device(scan.at), d);
                expected += scan.expected[i];
                shown += scan.symbols.value(shot.pixel(desktop.clientOrigin() + pixel), '.');
            }
        }
        QVERIFY2(shown == expected, qPrintable(QString("%1:\n    shown    %2\n    expected %3").arg(scan.what, shown, expected)));
    }
    desktop.key("alt+F4");
    QVERIFY(desktop.waitForExit());
}

void TestDensity::picturesAtTheirDensity_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("125 %") << 1.25;
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("175 %") << 1.75;
    QTest::newRow("200 %") << 2.0;
}

// Every picture of the program, and its icon, shows as the build rendered it from its SVG source at the
// screen's density, not an enlargement of the picture at 100 %; at 100 % that picture itself.
void TestDensity::picturesAtTheirDensity()
{
    QFETCH(qreal, scale);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    if (640 * scale > screen.width() || 414 * scale > screen.height())
        QSKIP("the window does not fit the screen at that scale");

    struct Shown
    {
        const char *picture;
        QString window;     // the title of the window that shows it
        QStringList opening; // the keys that open that window from the experiment window
        QString closing;
        QRect area; // where it lies, in logical pixels of the experiment window's client area; the
                    // whole window for the others
        QRect part; // the part of it that nothing covers, in its own logical pixels; all of it when null
    };
    const QList<Shown> shown = {
        // The electrodes lie over the neuron from its 56th column on.
        {"neuron", "Velmora", {}, {}, {208, 0, 105, 389}, {0, 0, 56, 389}},
        {"lightning", "Velmora", {}, {}, {72, 192, 49, 49}, {}},
        {"eraser", "Velmora", {}, {}, {8, 336, 185, 25}, {}},
        {"help", "Velmora", {}, {}, {8, 360, 89, 25}, {}},
        {"door", "Velmora", {}, {}, {96, 360, 97, 25}, {}},
        {"door", "Aide", {"F1"}, "alt+q", {}, {}},
        {"anatomy", "FormSchema", {"alt+i", "Down", "Right", "Return"}, "Escape", {}, {}},
        {"tick", "A propos", {"alt+i", "Up", "Return"}, "Return", {}, {}},
    };

    Desktop desktop;
    QVERIFY(desktop.start(scale));
    for (const Shown &picture : shown) {
        const QImage whole = rendering(picture.picture, scale);
        QVERIFY2(!whole.isNull(), picture.picture);
        const QRect part = picture.part.isNull()
            ? whole.rect()
            : QRectF(QPointF(picture.part.topLeft()) * scale, QSizeF(picture.part.size()) * scale).toRect();
        const QImage expected = whole.copy(part);
        desktop.keys(picture.opening);
        QTRY_VERIFY2_WITH_TIMEOUT(Desktop::windowShown(picture.window), qPrintable(picture.window), 5000);
        QRect area = Desktop::windowRect(picture.window);
        if (!picture.area.isNull()) {
            const QPointF corner = desktop.clientOrigin() + QPointF(picture.area.topLeft()) * scale;
            area = QRectF(corner, QSizeF(picture.area.size()) * scale).toAlignedRect();
        }
        // The window may take a moment to be painted once mapped.
        const QString what = QString("%1 in %2").arg(picture.picture, picture.window);
        QTRY_VERIFY2_WITH_TIMEOUT(showsRendering(desktop.screenshot(), area, expected), qPrintable(what),
                                  5000);
        // Where the picture shows, its picture at 100 % enlarged does not: the comparison tells them apart.
        if (scale != 1) {
            const QImage enlarged = rendering(picture.picture, 1)
                                        .scaled(whole.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QVERIFY2(!showsRendering(desktop.screenshot(), area, enlarged.copy(part)), qPrintable(what));
        }
        if (!picture.closing.isEmpty()) {
            desktop.key(picture.closing);
            QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowShown("Velmora"), 5000);
        }
    }

    // The icon the window manager shows at the screen's density: the one X11 gives it, or the larger of the
    // two Windows gives its window (Wine hands on both), the size of the task bar's.
    const QImage icon = rendering("icon", scale);
    const QList<QImage> icons = Desktop::windowIcons("Velmora");
    const auto atDensity = std::find_if(icons.cbegin(), icons.cend(),
                                        [&icon](const QImage &shown) { return shown.size() == icon.size(); });
    QVERIFY2(atDensity != icons.cend(), qPrintable(QString("%1 icons").arg(icons.size())));
    QCOMPARE(atDensity->convertToFormat(QImage::Format_ARGB32_Premultiplied), icon);

    desktop.key("alt+F4");
    QVERIFY(desktop.waitForExit());
}

QTEST_MAIN(TestDensity)
#include "tst_density.moc"
