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
    void menuBarsAlike();
    void focusShowsOnTheScrollBar();
    void anatomyClosesFromItsMenu();
    void titleBarBoxes();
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
    QVERIFY(desktop.waitForExit());
    QCOMPARE(desktop.exitCode(), 0);
}

namespace {
// Where the window of that title lies once it has stopped moving.
QRect placed(const QString &title)
{
    QRect rect = Desktop::windowRect(title);
    for (int i = 0; i < 50; ++i) {
        QTest::qWait(100);
        const QRect next = Desktop::windowRect(title);
        if (next == rect)
            break;
        rect = next;
    }
    return rect;
}

// What the screen shows there once it has stopped changing.
QImage settled(const Desktop &desktop, const QRect &area)
{
    QImage shot = desktop.screenshot().copy(area);
    for (int i = 0; i < 50; ++i) {
        QTest::qWait(100);
        const QImage next = desktop.screenshot().copy(area);
        if (next == shot)
            break;
        shot = next;
    }
    return shot;
}

// The highlighted menu bar item: where Alt changed the bar, and the colour it brought most.
QRect highlightIn(const QImage &resting, const QImage &lit, QRgb *colour)
{
    QMap<QRgb, int> brought;
    QRect box;
    for (int y = 0; y < lit.height(); ++y)
        for (int x = 0; x < lit.width(); ++x)
            if (lit.pixel(x, y) != resting.pixel(x, y)) {
                ++brought[lit.pixel(x, y)];
                box |= QRect(x, y, 1, 1);
            }
    *colour = 0;
    for (auto it = brought.cbegin(); it != brought.cend(); ++it)
        if (it.value() > brought.value(*colour))
            *colour = it.key();
    return box;
}

// The caption of a highlighted item inside its one-pixel edge: the last run of columns drawn over the
// item's ground, its commonest colour (a picture before the caption is left out).
QImage captionIn(const QImage &item)
{
    QMap<QRgb, int> counts;
    for (int y = 0; y < item.height(); ++y)
        for (int x = 0; x < item.width(); ++x)
            ++counts[item.pixel(x, y)];
    QRgb ground = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(ground))
            ground = it.key();
    int right = -1;
    int left = -1;
    for (int x = item.width() - 1, blank = 0; x >= 0 && (blank < 3 || right < 0); --x) {
        bool drawn = false;
        for (int y = 0; y < item.height(); ++y)
            drawn |= item.pixel(x, y) != ground;
        blank = drawn ? 0 : blank + 1;
        if (drawn) {
            right = right < 0 ? x : right;
            left = x;
        }
    }
    return right < 0 ? QImage() : item.copy(left, 0, right - left + 1, item.height());
}

} // namespace

// The menu bars of the experiment, help and anatomy windows look alike: 20 pixels high, highlighted alike
// (one colour, the same rows) when Alt alone reaches their first item; the help and anatomy windows'
// "Quitter" in one face and size.
void TestDesktop::menuBarsAlike()
{
    Desktop desktop;
    QVERIFY(desktop.start());
    struct Window
    {
        QString title;
        QStringList opening;
        int clientHeight; // below the menu bar
    };
    const QList<Window> windows = {{"Velmora", {}, 394},
                                   {"Aide", {"F1"}, 329},
                                   {"FormSchema", {"alt+i", "Down", "Right", "Return"}, 400}};
    QMap<QString, QImage> captions;
    QMap<QString, QRgb> highlights;
    QMap<QString, QRect> items;
    for (const auto &[title, opening, clientHeight] : windows) {
        desktop.keys(opening);
        QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowShown(title), 5000);
        const QRect window = placed(title);
        QVERIFY2(window.height() - clientHeight == 20,
                 qPrintable(QString("%1: a menu bar %2 pixels high").arg(title).arg(window.height() - clientHeight)));
        const QRect bar(window.topLeft(), QSize(200, 20));
        const QImage resting = settled(desktop, bar);
        desktop.key("alt");
        QTRY_VERIFY_WITH_TIMEOUT(desktop.screenshot().copy(bar) != resting, 5000);
        const QImage lit = settled(desktop, bar);
        QRgb highlight;
        const QRect item = highlightIn(resting, lit, &highlight);
        items[title] = item;
        highlights[title] = highlight;
        captions[title] = captionIn(lit.copy(item.adjusted(1, 1, -1, -1)));
        desktop.key("Escape");
        QTRY_COMPARE_WITH_TIMEOUT(desktop.screenshot().copy(bar), resting, 5000);
        if (title != "Velmora") {
            desktop.key("Escape");
            QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowShown("Velmora"), 5000);
        }
    }
    for (const QString title : {"Aide", "FormSchema"}) {
        QCOMPARE(highlights[title], highlights["Velmora"]);
        QCOMPARE(items[title].top(), items["Velmora"].top());
        QCOMPARE(items[title].height(), items["Velmora"].height());
    }
    QVERIFY(!captions["Aide"].isNull());
    QCOMPARE(captions["FormSchema"], captions["Aide"]);
    desktop.key("alt+F4");
    QVERIFY(desktop.waitForExit());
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
    QVERIFY(desktop.waitForExit());
}

// The anatomy window shows its menu bar above the diagram, and its Quitter closes it with a click.
void TestDesktop::anatomyClosesFromItsMenu()
{
    Desktop desktop;
    QVERIFY(desktop.start());
    desktop.keys({"alt+i", "Down", "Right", "Return"});
    QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowShown("FormSchema"), 5000);
    const QRect shown = Desktop::windowRect("FormSchema");
    QCOMPARE(shown.width(), 630);
    QVERIFY2(shown.height() > 400, "no menu bar above the diagram");
    QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(shown));
    // "&Quitter" at the left of the menu bar.
    Desktop::xdotool({"mousemove", QString::number(shown.x() + 25), QString::number(shown.y() + 8), "click", "1"});
    QTRY_VERIFY_WITH_TIMEOUT(!Desktop::windowMapped("FormSchema"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowShown("Velmora"), 5000);
    desktop.key("alt+F4");
    QVERIFY(desktop.waitForExit());
}

// The boxes a window manager puts on the title bars. It may still offer to minimise a window, which comes
// back: the student is never left with the backdrop alone. The help window's close box closes it.
void TestDesktop::titleBarBoxes()
{
    if (!Desktop::windowManagerRunning())
        QSKIP("no window manager on this display");
    Desktop desktop;
    QVERIFY(desktop.start());
    for (const QString &title : {QString("Velmora"), QString("Aide")}) {
        if (title == "Aide") {
            desktop.key("F1");
            QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowShown("Aide"), 5000);
        }
        const QString window = Desktop::xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"});
        Desktop::xdotool({"windowminimize", window.section('\n', 0, 0)});
        QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowShown(title), 5000);
    }
    // openbox's close box, the last on the right of the title bar, 10 pixels in from the frame's right edge.
    const QRect frame = Desktop::frameRect("Aide");
    const QPoint closeBox(frame.right() - 10, frame.top() + (Desktop::windowRect("Aide").top() - frame.top()) / 2);
    Desktop::xdotool({"mousemove", QString::number(closeBox.x()), QString::number(closeBox.y()), "click", "1"});
    QTRY_VERIFY_WITH_TIMEOUT(!Desktop::windowMapped("Aide"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(Desktop::windowShown("Velmora"), 5000);
    desktop.key("alt+F4");
    QVERIFY(desktop.waitForExit());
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
    QVERIFY(desktop.waitForExit());
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
