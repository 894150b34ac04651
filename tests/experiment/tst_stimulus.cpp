/*
 * Checks how the odorant level is set by scroll bar, keys and step commands, and how keyboard
 * focus and the mouse readout behave. The level shows in three places that must agree: the scroll
 * bar's position, the LabelSti text and StimulusLevel, which is not a member of the window. Each
 * test case acts on a new window made in init, and cleanup switches accessibility off before
 * deleting it.
 */
#include "experimentwindow.h"
#include "scopescreen.h"
#include "stimuluslevel.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

class TestStimulus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsAtZeroWithFocus();
    void tabOrder_data();
    void tabOrder();
    void scrollingSetsLevelAndLabel();
    void keysStepTheFocusedBar_data();
    void keysStepTheFocusedBar();
    void stepCommandsStopAtBounds_data();
    void stepCommandsStopAtBounds();
    void levelsAboveTenDrawAsTen();
    void readout_data();
    void readout();

private:
    // Finds the label by object name and uses it without a null check, so the name must exist in
    // the window.
    QString text(const char *label) { return m_form->findChild<QLabel *>(label)->text(); }
    QList<QImage> runAt(int level);

    ExperimentWindow *m_form = nullptr;
};

// Also runs for each data row, so the readout labels start again from their question marks and a
// reading from one row cannot satisfy the next.
void TestStimulus::init()
{
    m_form = new ExperimentWindow;
    QVERIFY(m_form->ready());
}

void TestStimulus::cleanup()
{
    // This state belongs to the whole process, not to the window. Resetting it here also covers a
    // tabOrder case that stopped at a failed check.
    QAccessible::setActive(false);
    delete m_form;
    m_form = nullptr;
}

void TestStimulus::startsAtZeroWithFocus()
{
    QCOMPARE(m_form->scrollInt()->value(), 0);
    QCOMPARE(text("LabelSti"), QString("0 µmol/l"));
    QCOMPARE(text("LabelTension"), QString("U = ? V"));
    QCOMPARE(text("LabelTemps"), QString("t = ? ms"));
    // The tabOrder test relies on this: its first Tab has to leave from ScrollInt.
    QCOMPARE(QApplication::focusWidget(), m_form->scrollInt());
}

// Tab moves between the two controls; while a screen reader runs it stops on the three screens too, for
// the screen reader to read them. No tool button takes the keyboard.
void TestStimulus::tabOrder_data()
{
    QTest::addColumn<bool>("screenReader");
    QTest::addColumn<QStringList>("stops");
    // The lists begin with the stop after ScrollInt and run past the last control, which shows
    // that the order wraps round.
    QTest::newRow("no screen reader") << false << QStringList{"Checkefface", "ScrollInt", "Checkefface", "ScrollInt"};
    QTest::newRow("screen reader")
        << true << QStringList{"Checkefface", "Ecran1", "Ecran2", "Ecran3", "ScrollInt", "Checkefface"};
}

void TestStimulus::tabOrder()
{
    QFETCH(bool, screenReader);
    QFETCH(QStringList, stops);
    QAccessible::setActive(screenReader);
    for (const QString &next : stops) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    for (QToolButton *button : m_form->findChildren<QToolButton *>())
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    // A screen reader that stops leaves no screen with the keyboard.
    QAccessible::setActive(false);
    // The cast gives null for any other kind of widget and also when nothing has the focus, so
    // both cases pass.
    QVERIFY(!qobject_cast<ScopeScreen *>(QApplication::focusWidget()));
}

void TestStimulus::scrollingSetsLevelAndLabel()
{
    m_form->scrollInt()->setValue(7);
    QCOMPARE(StimulusLevel, 7);
    QCOMPARE(text("LabelSti"), QString("7 µmol/l"));
    // Clearing and running leave the level alone.
    m_form->click("ButEfface");
    m_form->click("SpeedButton1");
    QCOMPARE(m_form->scrollInt()->value(), 7);
    QCOMPARE(StimulusLevel, 7);
    QCOMPARE(text("LabelSti"), QString("7 µmol/l"));
}

// The page keys move by one like the arrows, and Home and End go to the bounds, 0 and 15, where a
// further step changes nothing.
void TestStimulus::keysStepTheFocusedBar_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("Right") << int(Qt::Key_Right) << 7 << 8;
    QTest::newRow("Left") << int(Qt::Key_Left) << 7 << 6;
    QTest::newRow("Down") << int(Qt::Key_Down) << 7 << 8;
    QTest::newRow("Up") << int(Qt::Key_Up) << 7 << 6;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 7 << 8;
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 7 << 6;
    QTest::newRow("Home") << int(Qt::Key_Home) << 7 << 0;
    QTest::newRow("End") << int(Qt::Key_End) << 7 << 15;
    QTest::newRow("Right at 15") << int(Qt::Key_Right) << 15 << 15;
    QTest::newRow("Left at 0") << int(Qt::Key_Left) << 0 << 0;
}

void TestStimulus::keysStepTheFocusedBar()
{
    QFETCH(int, key);
    QFETCH(int, from);
    QFETCH(int, to);
    m_form->scrollInt()->setValue(from);
    QTest::keyClick(m_form->scrollInt(), Qt::Key(key));
    QCOMPARE(m_form->scrollInt()->value(), to);
    QCOMPARE(StimulusLevel, to);
    QCOMPARE(text("LabelSti"), QString("%1 µmol/l").arg(to));
}

void TestStimulus::stepCommandsStopAtBounds_data()
{
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("increase") << true << 14 << 15;
    QTest::newRow("increase at 15") << true << 15 << 15;
    QTest::newRow("decrease") << false << 1 << 0;
    QTest::newRow("decrease at 0") << false << 0 << 0;
}

// At a bound the position stays, and the label and the level are written again all the same.
void TestStimulus::stepCommandsStopAtBounds()
{
    QFETCH(bool, up);
    QFETCH(int, from);
    QFETCH(int, to);
    m_form->scrollInt()->setValue(from);
    // Label and level are spoilt first, so the right values can only come from the command. At a
    // bound the scroll bar's value does not change and Qt sends no valueChanged, so a handler of
    // that signal alone would leave them spoilt.
    m_form->findChild<QLabel *>("LabelSti")->clear();
    StimulusLevel = -1;
    if (up)
        m_form->Augmenterlintensit1Click();
    else
        m_form->Diminuerlintensit1Click();
    QCOMPARE(m_form->scrollInt()->value(), to);
    QCOMPARE(StimulusLevel, to);
    QCOMPARE(text("LabelSti"), QString("%1 µmol/l").arg(to));
}

// Goes through the scroll bar, so the label and StimulusLevel change along with the drawing. The
// images come back in screen order and can be compared as one list.
QList<QImage> TestStimulus::runAt(int level)
{
    m_form->scrollInt()->setValue(level);
    m_form->click("SpeedButton1");
    QList<QImage> screens;
    for (int n = 1; n <= 3; ++n)
        screens << m_form->screen(n)->bitmap();
    return screens;
}

// Only the drawing stops at 10; the label and StimulusLevel keep 12. The run at 9 shows that
// different levels can give different images, without which the equality would prove little.
void TestStimulus::levelsAboveTenDrawAsTen()
{
    const QList<QImage> ten = runAt(10);
    QCOMPARE(runAt(12), ten);
    QCOMPARE(text("LabelSti"), QString("12 µmol/l"));
    QCOMPARE(StimulusLevel, 12);
    QVERIFY(runAt(9) != ten);
}

void TestStimulus::readout_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("voltage");
    // The expected values fit 100 * x / 209 and 100 - 200 * y / 89 with each quotient cut to a
    // whole number: x = 208 gives 99 ms, y = 44 gives 100 - 98 = 2 mV and y = 88 gives 100 - 197 =
    // -97 mV.
    for (int n = 1; n <= 3; ++n) {
        const QByteArray tag = "screen " + QByteArray::number(n);
        QTest::newRow(tag + ", top left") << n << 0 << 0 << "t = 0 ms" << "U = 100 mV";
        QTest::newRow(tag + ", right edge, axis") << n << 208 << 44 << "t = 99 ms" << "U = 2 mV";
        QTest::newRow(tag + ", bottom") << n << 104 << 88 << "t = 49 ms" << "U = -97 mV";
    }
}

void TestStimulus::readout()
{
    QFETCH(int, screen);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, time);
    QFETCH(QString, voltage);
    // Through the window: QTest reads a point (0, 0) on a widget as its centre.
    ScopeScreen *target = m_form->screen(screen);
    QTest::mouseMove(m_form, target->mapTo(m_form, QPoint(x, y)));
    // Waits for the time label, as the mouse move may need the event loop to arrive. The voltage
    // is then read at once, so it has to be up to date by the time the new time shows.
    QTRY_COMPARE(text("LabelTemps"), time);
    QCOMPARE(text("LabelTension"), voltage);

    // Leaving the screens keeps the last reading.
    QTest::mouseMove(m_form->findChild<QLabel *>("Label1"), QPoint(2, 2));
    // A fixed wait, because the labels already hold the expected text: QTRY_COMPARE would pass at
    // once and miss a change that comes a little later.
    QTest::qWait(20);
    QCOMPARE(text("LabelTemps"), time);
    QCOMPARE(text("LabelTension"), voltage);
}

QTEST_MAIN(TestStimulus)
#include "tst_stimulus.moc"
