// A second start-up reference: a bare Qt Widgets program showing one frameless 640 x 394 window named
// "Velmora" with one label, and no backdrop.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setWindowTitle("Velmora");
    window.resize(640, 394);
    QLabel label("Intensité du stimulus", &window);
    label.move(8, 8);
    window.show();
    return app.exec();
}
