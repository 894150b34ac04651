#include "application.h"
#include "ecrannoir.h"
#include "formabout.h"
#include "formaide.h"
#include "formschema.h"
#include "formvelmora.h"
#include "windowsystem.h"

#include <QApplication>

#include <vector>

int main(int argc, char *argv[])
{
    // The program takes no argument: Qt sees the program's name alone, and the window system it prefers.
    std::vector<char *> qtArgv{argc > 0 ? argv[0] : const_cast<char *>("velmora")};
    for (const char *const *argument = PreferredPlatformArguments(); *argument; ++argument)
        qtArgv.push_back(const_cast<char *>(*argument));
    int qtArgc = int(qtArgv.size());
    qtArgv.push_back(nullptr);
    QApplication app(qtArgc, qtArgv.data());
    SetUpApplication();

    // All five windows, hidden, in this order; the backdrop owns the others.
    TEcranNoir EcranNoir;
    auto *FormVelmora = new TFormVelmora(&EcranNoir);
    auto *FormAide = new TFormAide(&EcranNoir);
    auto *FormSchema = new TFormSchema(&EcranNoir);
    auto *FormAbout = new TFormAbout(&EcranNoir);
    FormVelmora->SetInformationWindows(FormAide, FormSchema, FormAbout);
    EcranNoir.SetExperimentWindow(FormVelmora);

    // Full screen rather than maximised: a maximised window leaves the desktop's panels in view.
    EcranNoir.showFullScreen();
    return app.exec();
}
