// The start-up floor: what Velmora's start-up must show at the least, and nothing else. A frameless black
// window over the whole screen, then above it a frameless 640 x 394 window named "Velmora" holding one
// label.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget backdrop;
    backdrop.setWindowFlag(Qt::FramelessWindowHint);
    QPalette black = backdrop.palette();
    black.setColor(QPalette::Window, Qt::black);
    backdrop.setPalette(black);
    backdrop.setAutoFillBackground(true);
    backdrop.setGeometry(backdrop.screen()->geometry());
    backdrop.show();

    QWidget window(&backdrop, Qt::Dialog | Qt::FramelessWindowHint);
    window.setWindowTitle("Velmora");
    window.resize(640, 394);
    QLabel label("Intensité du stimulus", &window);
    label.move(8, 8);
    window.show();
    return app.exec();
}
