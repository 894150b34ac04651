#include "clientarea.h"
#include "desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

namespace {

// Where the buttons lie in the experiment window's client area.
const QPoint lightning(96, 216);
const QPoint quitButton(144, 372);

// The colours found along one row of a screen, as a set.
QSet<QRgb> rowColours(const QImage &shot, QPoint screenOrigin, int row)
{
    QSet<QRgb> colours;
    for (int x = 0; x < 209; ++x)
        colours.insert(shot.pixel(screenOrigin + QPoint(x, row)));
    return colours;
}

// The stimulus level that the last run drew, read from the peak of the receptor potential on
// screen 1: 5 mV a level above rest, at most 10 levels; -1 when no level fits.
int levelDrawn(const QImage &shot, QPoint screenOrigin)
{
    for (int y = 0; y < 89; ++y) {
        if (!rowColours(shot, screenOrigin, y).contains(yellow))
            continue;
        for (int level = 0; level <= 10; ++level)
            if (y == (70 - 5 * level) * 89 / 200 + 44)
                return level;
        return -1;
    }
    return -1;
}

// Where the window of that title, frame included, lies when centred on the screen as the classic desktop
// formula puts it: ((screen width - window width) div 2, (screen height - window height) div 2).
QRect centredOnScreen(const QString &title)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QSize window = Desktop::frameRect(title).size();
    return QRect(QPoint((screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2), window);
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void recordAndQuit();
    void keyboardStepsTheLevel();
    void menuKeys();
    void informationWindows();
    void keyboardReachesEveryCommand();
    void everyWayOfQuitting_data();
    void everyWayOfQuitting();
};

void TestEndToEnd::recordAndQuit()
{
    Desktop desktop;
    QVERIFY(desktop.start());
    const QPoint origin = desktop.clientOrigin();

    QImage shot = desktop.screenshot();
    QCOMPARE(shot.pixel(0, 0), black);
    QCOMPARE(shot.pixel(shot.width() - 1, shot.height() - 1), black);
    const QRect window = desktop.windowGeometry();
    QCOMPARE(window.width(), 640);
    QCOMPARE(window.x(), (shot.width() - window.width()) / 2);
    QCOMPARE(window.y(), (shot.height() - window.height()) / 2);
    for (const QPoint &screen : screens) {
        QCOMPARE(rowColours(shot, origin + screen, 44), QSet<QRgb>{blue});
        QCOMPARE(rowColours(shot, origin + screen, 75), QSet<QRgb>{navy});
    }

    desktop.click(lightning);
    QTRY_COMPARE_WITH_TIMEOUT(rowColours(desktop.screenshot(), origin + screens[2], 75), QSet<QRgb>{yellow}, 5000);
    shot = desktop.screenshot();
    for (const QPoint &screen : screens) {
        QCOMPARE(rowColours(shot, origin + screen, 75), QSet<QRgb>{yellow});
        QCOMPARE(rowColours(shot, origin + screen, 74), QSet<QRgb>{navy});
        QCOMPARE(rowColours(shot, origin + screen, 44), QSet<QRgb>{blue});
    }

    desktop.click(quitButton);
    QVERIFY(desktop.waitForExit());
    QCOMPARE(desktop.exitStatus(), QProcess::NormalExit);
    QCOMPARE(desktop.exitCode(), 0);
}


void TestEndToEnd::keyboardStepsTheLevel()
{
    Desktop desktop;
    QVERIFY(desktop.start());
    const QPoint screen1 = desktop.clientOrigin() + screens[0];

    // The scroll bar holds the focus from the start; each key press is one step.
    const QList<QPair<QString, int>> steps = {{"Right", 1}, {"Right", 2}, {"Right", 3}, {"Left", 2},
                                              {"Right", 3}, {"Right", 4}, {"End", 10}, {"Home", 0},
                                              {"Next", 1}, {"Down", 2}, {"Up", 1}, {"Prior", 0}};
    for (const auto &[key, level] : steps) {
        desktop.key(key);
        desktop.click(lightning);
        QTRY_COMPARE_WITH_TIMEOUT(levelDrawn(desktop.screenshot(), screen1), level, 5000);
        desktop.key("Delete");
        QTRY_COMPARE_WITH_TIMEOUT(levelDrawn(desktop.screenshot(), screen1), -1, 5000);
    }
    desktop.click(quitButton);
    QVERIFY(desktop.waitForExit());
    QCOMPARE(desktop.exitCode(), 0);
}

void TestEndToEnd::menuKeys()
{
    Desktop desktop;
    QVERIFY(desktop.start());
    const QPoint screen1 = desktop.clientOrigin() + screens[0];
    auto row75 = [&] { return rowColours(desktop.screenshot(), screen1, 75); };

    desktop.key("Return");
    QTRY_COMPARE_WITH_TIMEOUT(row75(), QSet<QRgb>{yellow}, 5000);
    desktop.key("Delete");
    QTRY_COMPARE_WITH_TIMEOUT(row75(), QSet<QRgb>{navy}, 5000);
    desktop.key("F5");
    QTRY_COMPARE_WITH_TIMEOUT(row75(), QSet<QRgb>{yellow}, 5000);
    desktop.key("Delete");
    QTRY_COMPARE_WITH_TIMEOUT(row75(), QSet<QRgb>{navy}, 5000);
    desktop.key("KP_Enter");
    QTRY_COMPARE_WITH_TIMEOUT(row75(), QSet<QRgb>{yellow}, 5000);

    desktop.key("alt+F4");
    QVERIFY(desktop.waitForExit());
    QCOMPARE(desktop.exitStatus(), QProcess::NormalExit);
    QCOMPARE(desktop.exitCode(), 0);
}

void TestEndToEnd::informationWindows()
{
    Desktop desktop;
    QVERIFY(desktop.start());
    const QRect screensArea(desktop.clientOrigin() + screens[0], QSize(209, 288 - 24 + 89));
    for (int i = 0; i < 7; ++i)
        desktop.key("Right");
    desktop.key("Return");
    QTRY_VERIFY_WITH_TIMEOUT(levelDrawn(desktop.screenshot(), screensArea.topLeft()) == 7, 5000);
    const QImage traces = desktop.screenshot().copy(screensArea);

    desktop.key("F1");
    QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowShown("Aide"), 5000);
    QVERIFY(!Desktop::windowMapped("Velmora"));
    const QImage shot = desktop.screenshot();
    QCOMPARE(shot.pixel(0, 0), black);
    QCOMPARE(shot.pixel(desktop.windowGeometry().topLeft()), black); // the backdrop where the window was
    desktop.key("Escape");
    QTRY_VERIFY_WITH_TIMEOUT(!Desktop::windowMapped("Aide"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowShown("Velmora"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(desktop.screenshot().copy(screensArea), traces, 5000);

    // Aide menu, up from its first item to the last: the about box.
    desktop.key("alt+i");
    desktop.key("Up");
    desktop.key("Return");
    QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowShown("A propos"), 5000);
    desktop.key("Escape");
    QTest::qWait(500);
    QVERIFY(Desktop::windowShown("A propos"));
    desktop.key("Return");
    QTRY_VERIFY_WITH_TIMEOUT(!Desktop::windowMapped("A propos"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowShown("Velmora"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(desktop.screenshot().copy(screensArea), traces, 5000);

    desktop.key("alt+F4");
    QVERIFY(desktop.waitForExit());
    QCOMPARE(desktop.exitCode(), 0);
}

// Every command of the window through its menu letters and keys, without the mouse.
void TestEndToEnd::keyboardReachesEveryCommand()
{
    Desktop desktop;
    QVERIFY(desktop.start());
    const QPoint screen1 = desktop.clientOrigin() + screens[0];
    auto levelShown = [&] { return levelDrawn(desktop.screenshot(), screen1); };

    for (int i = 0; i < 3; ++i)
        desktop.keys({"alt+x", "Down", "Return"}); // Augmenter l'intensité
    desktop.keys({"alt+x", "Return"});             // Démarrer l'expérience
    QTRY_COMPARE_WITH_TIMEOUT(levelShown(), 3, 5000);
    desktop.keys({"alt+x", "Up", "Return"});       // Diminuer l'intensité
    desktop.key("Return");
    QTRY_COMPARE_WITH_TIMEOUT(levelShown(), 2, 5000);
    desktop.keys({"alt+e", "Return"});             // Effacer
    QTRY_COMPARE_WITH_TIMEOUT(levelShown(), -1, 5000);
    desktop.key("F5");                                                   // Dessiner graphe
    QTRY_COMPARE_WITH_TIMEOUT(levelShown(), 2, 5000);

    const QList<QPair<QStringList, QString>> visits = {
        {{"alt+a"}, "Aide"},                             // the help button's letter
        {{"alt+i", "Return"}, "Aide"},                   // Obtenir de l'aide
        {{"alt+i", "Down", "Right", "Return"}, "FormSchema"},
        {{"alt+i", "Up", "Return"}, "A propos"},
    };
    const QMap<QString, QString> closing = {{"Aide", "alt+q"}, {"FormSchema", "Escape"}, {"A propos", "Return"}};
    // Each window centred on the screen, frame included, from its first showing on: the help window
    // is visited twice, and the experiment window comes back after each visit. On Windows the help
    // window's title bar and borders are the system's, which Wine draws only through a window manager,
    // and then its own: there the display shows where the window lies across, and only roughly down
    // (E2E_SYSTEM_FRAMES).
    const bool systemFrames = qEnvironmentVariableIsSet("E2E_SYSTEM_FRAMES");
    // A window is placed again once the window manager has framed it: on a loaded machine, under the
    // sanitizers, that took up to five seconds.
    const int placedMs = 10000;
    QTRY_COMPARE_WITH_TIMEOUT(Desktop::frameRect("Velmora"), centredOnScreen("Velmora"), placedMs);
    for (const auto &[keys, title] : visits) {
        desktop.keys(keys);
        QTRY_VERIFY2_WITH_TIMEOUT(Desktop::windowShown(title), qPrintable(title), 5000);
        if (systemFrames && title == "Aide") {
            QTRY_COMPARE_WITH_TIMEOUT(Desktop::frameRect(title).x(), centredOnScreen(title).x(), placedMs);
            // Below where it would lie without a frame, by half the title bar's height at most.
            const int below = Desktop::frameRect(title).y() - centredOnScreen(title).y();
            QVERIFY2(below >= 0 && below <= 20, qPrintable(QString("%1 pixels below").arg(below)));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(Desktop::frameRect(title), centredOnScreen(title), placedMs);
        }
        desktop.key(closing[title]);
        QTRY_VERIFY2_WITH_TIMEOUT(Desktop::windowShown("Velmora"), qPrintable("back from " + title), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(Desktop::frameRect("Velmora"), centredOnScreen("Velmora"), placedMs);
    }

    desktop.keys({"alt+f", "Return"}); // Quitter
    QVERIFY(desktop.waitForExit());
    QCOMPARE(desktop.exitCode(), 0);
}

void TestEndToEnd::everyWayOfQuitting_data()
{
    QTest::addColumn<QStringList>("keys"); // empty: the quit button
    QTest::addColumn<bool>("windowManagerClose");
    QTest::newRow("quit button") << QStringList() << false;
    QTest::newRow("Fichier menu, Quitter") << QStringList{"alt+f", "q"} << false;
    QTest::newRow("Alt+F4") << QStringList{"alt+F4"} << false;
    QTest::newRow("window manager's close") << QStringList() << true;
}

// Each way ends the program with exit code 0; in the sanitized build, also without a leak of its own.
void TestEndToEnd::everyWayOfQuitting()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, windowManagerClose);
    if (windowManagerClose && !Desktop::windowManagerRunning())
        QSKIP("no window manager on this display");
    Desktop desktop;
    QVERIFY(desktop.start());
    if (windowManagerClose)
        QProcess::execute("wmctrl", {"-c", "Velmora"});
    else if (keys.isEmpty())
        desktop.click(quitButton);
    desktop.keys(keys);
    QVERIFY(desktop.waitForExit());
    QCOMPARE(desktop.exitStatus(), QProcess::NormalExit);
    QCOMPARE(desktop.exitCode(), 0);
}

QTEST_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
