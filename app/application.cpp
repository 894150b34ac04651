#include "application.h"

#include "bringback.h"
#include "pagespeech.h"
#include "pictureicon.h"
#include "windowsystem.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QTranslator>

void SetUpApplication()
{
    // The program's pictures are PNGs, which Qt reads itself: its image-format plugins would load QtSvg and
    // more for nothing. Where the platform has loaded its own plugins with the application (X11, Windows),
    // no plugin is looked for from here on. On Wayland Qt loads its shell integration and its title bars as
    // the windows are made and first shown: it must find them where it looks for plugins.
    if (!OnWayland())
        QCoreApplication::setLibraryPaths({});
    QApplication::setApplicationName("Velmora");
    EndWhenLastWindowCloses();
    SpeakThroughPage();
    // Desktops match the windows to the program's desktop entry, its name and its icon, by this name.
    QGuiApplication::setDesktopFileName("org.kestrum.Velmora");
    QApplication::setWindowIcon(PictureIcon("icon"));

    // Qt's own texts (the help text's context menu) in French, like the rest of the program. The catalogue
    // is compiled in: nothing is read from the system, and nothing needs shipping beside the program.
    auto *qtFrench = new QTranslator(qApp);
    if (qtFrench->load(":/translations/qtbase_fr.qm"))
        QApplication::installTranslator(qtFrench);

    // Faces built into the program join the system's: a web browser gives a program none of its own.
    const QFileInfoList builtInFaces = QDir(":/faces").entryInfoList(QDir::Files);
    for (const QFileInfo &face : builtInFaces)
        QFontDatabase::addApplicationFont(face.filePath());

    // The windows name Arial and MS Sans Serif. Where a family is missing, the first of its substitutes that
    // is installed stands in: Liberation Sans has Arial's metrics, and Microsoft Sans Serif is the outline
    // successor of MS Sans Serif on Windows.
    QFont::insertSubstitutions("Arial", {"Liberation Sans"});
    QFont::insertSubstitutions("MS Sans Serif", {"Microsoft Sans Serif", "Liberation Sans"});
    // Windows keeps MS Sans Serif as a bitmap font in a few sizes only; outlines draw every size.
    QFont font = QApplication::font();
    font.setStyleStrategy(QFont::ForceOutline);
    // No desktop's settings come with built-in faces: they are hinted as Debian's desktops hint theirs,
    // vertically only, so that text stands on the same rows as on Linux.
    if (!builtInFaces.isEmpty())
        font.setHintingPreference(QFont::PreferVerticalHinting);
    QApplication::setFont(font);
}
