#include "ecrannoir.h"
#include "formvelmora.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    // The program takes no argument: Qt sees the program's name alone.
    int qtArgc = argc > 0 ? 1 : 0;
    char *qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName("Velmora");
    QApplication::setWindowIcon(QIcon(":/pictures/icon.svg"));

    TEcranNoir EcranNoir;
    auto *FormVelmora = new TFormVelmora(&EcranNoir);
    EcranNoir.SetExperimentWindow(FormVelmora);

    EcranNoir.showMaximized();
    return app.exec();
}
