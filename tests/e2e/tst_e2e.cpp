#include "desktop.h"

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

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void recordAndQuit();
    void keyboardStepsTheLevel();
    void menuKeys();
    void informationWindows();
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
        QCOMPARE(levelDrawn(desktop.screenshot(), screen1), level);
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
    QCOMPARE(row75(), QSet<QRgb>{yellow});
    desktop.key("Delete");
    QCOMPARE(row75(), QSet<QRgb>{navy});
    desktop.key("F5");
    QCOMPARE(row75(), QSet<QRgb>{yellow});
    desktop.key("Delete");
    desktop.key("KP_Enter");
    QCOMPARE(row75(), QSet<QRgb>{yellow});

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
    const QImage traces = desktop.screenshot().copy(screensArea);

    desktop.key("F1");
    QVERIFY(Desktop::windowVisible("Aide"));
    QVERIFY(!Desktop::windowVisible("Velmora"));
    const QImage shot = desktop.screenshot();
    QCOMPARE(shot.pixel(0, 0), black);
    QCOMPARE(shot.pixel(desktop.windowGeometry().topLeft()), black); // the backdrop where the window was
    desktop.key("Escape");
    QVERIFY(!Desktop::windowVisible("Aide"));
    QVERIFY(Desktop::windowVisible("Velmora"));
    QCOMPARE(desktop.screenshot().copy(screensArea), traces);

    // Aide menu, up from its first item to the last: the about box.
    desktop.key("alt+i");
    desktop.key("Up");
    desktop.key("Return");
    QVERIFY(Desktop::windowVisible("A propos"));
    desktop.key("Escape");
    QVERIFY(Desktop::windowVisible("A propos"));
    desktop.key("Return");
    QVERIFY(!Desktop::windowVisible("A propos"));
    QVERIFY(Desktop::windowVisible("Velmora"));
    QCOMPARE(desktop.screenshot().copy(screensArea), traces);

    desktop.key("alt+F4");
    QVERIFY(desktop.waitForExit());
    QCOMPARE(desktop.exitCode(), 0);
}

QTEST_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
