// The start-up floor: a bare Qt Widgets program showing one window of the experiment window's size,
// titled and painted as the start-up benchmark looks for (navy where the experiment window's first
// screen lies).
#include <QApplication>
#include <QPalette>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Velmora");
    window.setWindowFlag(Qt::FramelessWindowHint);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 128));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(640, 394);
    window.show();
    return app.exec();
}
