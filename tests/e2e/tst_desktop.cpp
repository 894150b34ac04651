#include "desktop.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

// The program on a real desktop, as a student meets it: the keyboard's ways into the menus, the focus
// shown, windows that a window manager may minimise, and hints that leave the readout in view.
class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void menuBarFromTheKeyboard();
    void focusShowsOnTheScrollBar();
    void anatomyClosesFromItsMenu();
    void minimisedWindowsComeBack();
    void hintsStepAsideFromTheReadout();
};

// Alt alone highlights the first menu, where the menu bar shows it; F10 opens it, and its first item quits.
void TestDesktop::menuBarFromTheKeyboard()
{
    Desktop desktop;
    QVERIFY(desktop.start());
    const QRect fichier(desktop.windowGeometry().topLeft(), QSize(50, 18));
    const QImage resting = desktop.screenshot().copy(fichier);

    desktop.key("alt");
    QTRY_VERIFY_WITH_TIMEOUT(desktop.screenshot().copy(fichier) != resting, 5000);
    desktop.key("Escape");
    QTRY_COMPARE_WITH_TIMEOUT(desktop.screenshot().copy(fichier), resting, 5000);

    desktop.keys({"F10", "Return"}); // Fichier, Quitter
    QVERIFY(desktop.waitForExit(15000));
    QCOMPARE(desktop.exitCode(), 0);
}

// The scroll bar holds the focus at start and shows it, as the check box does after Tab.
void TestDesktop::focusShowsOnTheScrollBar()
{
    Desktop desktop;
    QVERIFY(desktop.start());
    const QRect scrollBar(desktop.clientOrigin() + QPoint(8, 96), QSize(105, 17));
    const QRect checkBox(desktop.clientOrigin() + QPoint(8, 312), QSize(185, 17));
    const QImage barFocused = desktop.screenshot().copy(scrollBar);
    const QImage boxUnfocused = desktop.screenshot().copy(checkBox);
    desktop.key("Tab");
    QTRY_VERIFY_WITH_TIMEOUT(desktop.screenshot().copy(checkBox) != boxUnfocused, 5000);
    QVERIFY(desktop.screenshot().copy(scrollBar) != barFocused);
    desktop.key("shift+Tab");
    QTRY_COMPARE_WITH_TIMEOUT(desktop.screenshot().copy(scrollBar), barFocused, 5000);
    desktop.key("alt+F4");
    QVERIFY(desktop.waitForExit(15000));
}

// The anatomy window shows its menu bar above the diagram, and its Quitter closes it with a click.
void TestDesktop::anatomyClosesFromItsMenu()
{
    Desktop desktop;
    QVERIFY(desktop.start());
    desktop.keys({"alt+i", "Down", "Right", "Return"});
    QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowVisible("FormSchema"), 5000);
    const QRect shown = Desktop::windowRect("FormSchema");
    QCOMPARE(shown.width(), 630);
    QVERIFY2(shown.height() > 400, "no menu bar above the diagram");
    QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(shown));
    // "&Quitter" at the left of the menu bar.
    Desktop::xdotool({"mousemove", QString::number(shown.x() + 25), QString::number(shown.y() + 8), "click", "1"});
    QTRY_VERIFY_WITH_TIMEOUT(!Desktop::windowVisible("FormSchema"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowVisible("Velmora"), 5000);
    desktop.key("alt+F4");
    QVERIFY(desktop.waitForExit(15000));
}

// A window manager may still offer to minimise a window; the student is never left with the backdrop alone.
void TestDesktop::minimisedWindowsComeBack()
{
    if (!Desktop::windowManagerRunning())
        QSKIP("no window manager on this display");
    Desktop desktop;
    QVERIFY(desktop.start());
    for (const QString &title : {QString("Velmora"), QString("Aide")}) {
        if (title == "Aide") {
            desktop.key("F1");
            QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowVisible("Aide"), 5000);
        }
        const QString window = Desktop::xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"});
        Desktop::xdotool({"windowminimize", window.section('\n', 0, 0)});
        QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowVisible(title), 5000);
    }
    desktop.key("Escape");
    QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowVisible("Velmora"), 5000);
    desktop.key("alt+F4");
    QVERIFY(desktop.waitForExit(15000));
}

// A student measures with the pointer on screen 1: the screen's hint shows, then leaves the readout boxes
// below it in view, with their live values, for as long as the pointer stays on the screen.
void TestDesktop::hintsStepAsideFromTheReadout()
{
    Desktop desktop;
    QVERIFY(desktop.start());
    const QPoint origin = desktop.clientOrigin();
    const QRect readout(origin + QPoint(498, 128), QSize(134, 20)); // both boxes
    const QRgb boxColour = desktop.screenshot().pixel(readout.topLeft() + QPoint(4, 4));
    auto boxShare = [&](const QImage &shot) {
        int box = 0;
        for (int y = 2; y < readout.height() - 2; ++y)
            for (int x = 2; x < readout.width() - 2; ++x)
                box += shot.pixel(readout.topLeft() + QPoint(x, y)) == boxColour;
        return box * 100 / ((readout.width() - 4) * (readout.height() - 4));
    };

    QElapsedTimer clock;
    clock.start();
    QList<QImage> measured;
    int hintSeen = 0;
    // The pointer rests a second on the screen, then moves a pixel at a time, as when measuring.
    for (int step = 0; clock.elapsed() < 5000; ++step) {
        const QPoint pointer = origin + QPoint(424 + 60 + qMax(0, step - 10), 24 + 80);
        Desktop::xdotool({"mousemove", QString::number(pointer.x()), QString::number(pointer.y())});
        QTest::qWait(100);
        const QImage shot = desktop.screenshot();
        if (clock.elapsed() < 2000) {
            hintSeen = qMax(hintSeen, 100 - boxShare(shot));
        } else if (clock.elapsed() > 3300) {
            QVERIFY2(boxShare(shot) > 60, qPrintable(QString("readout covered at %1 ms").arg(clock.elapsed())));
            measured.append(shot.copy(readout));
        }
    }
    QVERIFY2(hintSeen > 20, "the screen's hint never showed over the readout");
    QVERIFY(measured.size() > 2);
    QVERIFY2(measured.first() != measured.last(), "the readout did not follow the pointer");
    desktop.key("alt+F4");
    QVERIFY(desktop.waitForExit(15000));
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
