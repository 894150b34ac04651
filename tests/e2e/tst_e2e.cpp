#include "desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

namespace {

const QRgb black = qRgb(0, 0, 0);
const QRgb navy = qRgb(0, 0, 128);
const QRgb blue = qRgb(0, 0, 255);
const QRgb yellow = qRgb(255, 255, 0);

// Where the three screens and the buttons lie in the experiment window's client area.
const QPoint screens[] = {{424, 24}, {424, 176}, {424, 288}};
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
    void crispAtTwiceTheDensity();
    void outlinesOnTheirDevicePixels_data();
    void outlinesOnTheirDevicePixels();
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
    QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowVisible("Aide"), 5000);
    QVERIFY(!Desktop::windowVisible("Velmora"));
    const QImage shot = desktop.screenshot();
    QCOMPARE(shot.pixel(0, 0), black);
    QCOMPARE(shot.pixel(desktop.windowGeometry().topLeft()), black); // the backdrop where the window was
    desktop.key("Escape");
    QTRY_VERIFY_WITH_TIMEOUT(!Desktop::windowVisible("Aide"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowVisible("Velmora"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(desktop.screenshot().copy(screensArea), traces, 5000);

    // Aide menu, up from its first item to the last: the about box.
    desktop.key("alt+i");
    desktop.key("Up");
    desktop.key("Return");
    QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowVisible("A propos"), 5000);
    desktop.key("Escape");
    QTest::qWait(500);
    QVERIFY(Desktop::windowVisible("A propos"));
    desktop.key("Return");
    QTRY_VERIFY_WITH_TIMEOUT(!Desktop::windowVisible("A propos"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowVisible("Velmora"), 5000);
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
        QTRY_VERIFY2_WITH_TIMEOUT(Desktop::windowVisible(title), qPrintable(title), 5000);
        if (systemFrames && title == "Aide") {
            QTRY_COMPARE_WITH_TIMEOUT(Desktop::frameRect(title).x(), centredOnScreen(title).x(), placedMs);
            // Below where it would lie without a frame, by half the title bar's height at most.
            const int below = Desktop::frameRect(title).y() - centredOnScreen(title).y();
            QVERIFY2(below >= 0 && below <= 20, qPrintable(QString("%1 pixels below").arg(below)));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(Desktop::frameRect(title), centredOnScreen(title), placedMs);
        }
        desktop.key(closing[title]);
        QTRY_VERIFY2_WITH_TIMEOUT(Desktop::windowVisible("Velmora"), qPrintable("back from " + title), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(Desktop::frameRect("Velmora"), centredOnScreen("Velmora"), placedMs);
    }

    desktop.keys({"alt+f", "Return"}); // Quitter
    QVERIFY(desktop.waitForExit());
    QCOMPARE(desktop.exitCode(), 0);
}

// At 200 % the layout keeps its logical pixels and the screens stay sharp: nothing but their own colours,
// and the lines on the device pixels of their logical ones.
void TestEndToEnd::crispAtTwiceTheDensity()
{
    if (QGuiApplication::primaryScreen()->geometry().width() < 2048)
        QSKIP("needs a 2048 x 1536 screen (the e2e_hidpi test)");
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

void TestEndToEnd::outlinesOnTheirDevicePixels_data()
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
void TestEndToEnd::outlinesOnTheirDevicePixels()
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
