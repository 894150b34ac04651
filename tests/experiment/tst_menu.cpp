/*
 * Drives the experiment window through its shortcut keys, menus and pointer hints, and checks the
 * outcome in the screen's picture, the focus, the open popups and the tooltip. Each test function
 * or data row works on a fresh window, built by init() and deleted by cleanup(). The shortcut test
 * lays a marker trace on screen 1 before pressing the key, so that two pixels suffice to tell
 * clearing, running, both and neither apart. The hint test sends enter and leave events itself,
 * without moving the real pointer.
 */
#include "experimentwindow.h"
#include "scopescreen.h"
#include "stimuluslevel.h"
#include "traces.h"

#include <QAccessible>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolTip>

#include <functional>
#include <QtTest>

namespace {
// As the tests read them: navy is the empty ground at row 75, blue the line a cleared screen has
// at row 44, yellow a trace.
const QRgb navy = qRgb(0, 0, 128);
const QRgb blue = qRgb(0, 0, 255);
const QRgb yellow = qRgb(255, 255, 0);
} // namespace

class TestMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void shortcuts_data();
    void shortcuts();
    void altF4Closes();
    void menuWalkKeepsTheKeyboard();
    void menusAndTheirKeyNames();
    void mnemonicsOpenMenus_data();
    void mnemonicsOpenMenus();
    void regionHints_data();
    void regionHints();

private:

    // Owned here, and valid from init() to cleanup().
    ExperimentWindow *m_form = nullptr;
};

void TestMenu::init()
{
    m_form = new ExperimentWindow;
    QVERIFY(m_form->ready());
}

// The screen reader flag is shared by the whole process, so it is switched off here even when a
// row fails halfway.
void TestMenu::cleanup()
{
    QAccessible::setActive(false);
    delete m_form;
    m_form = nullptr;
}

// The two colours encode the outcome. Blue and yellow: cleared, then run. Blue and navy: cleared.
// Yellow twice: run over the old trace. Yellow and navy: nothing happened. Keys and modifiers are
// cast to int because the values of a row must match the column types exactly.
void TestMenu::shortcuts_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QRgb>("row44"); // on screen 1, which holds a trace on row 44 before the key
    QTest::addColumn<QRgb>("row75");
    QTest::addColumn<bool>("screenReader");
    // Both controls use keys themselves, so each row also shows that the control does not swallow
    // the shortcut.
    for (const QString focus : {"ScrollInt", "Checkefface"}) {
        const QByteArray tag = focus.toLatin1() + ", ";
        QTest::newRow(tag + "Return: clear and run") << focus << int(Qt::Key_Return) << 0 << blue << yellow << false;
        QTest::newRow(tag + "keypad Enter: clear and run")
            << focus << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << blue << yellow << false;
        QTest::newRow(tag + "Delete: clear") << focus << int(Qt::Key_Delete) << 0 << blue << navy << false;
        QTest::newRow(tag + "F5: run over the screens") << focus << int(Qt::Key_F5) << 0 << yellow << yellow << false;
        QTest::newRow(tag + "+: nothing") << focus << int(Qt::Key_Plus) << 0 << yellow << navy << false;
        QTest::newRow(tag + "-: nothing") << focus << int(Qt::Key_Minus) << 0 << yellow << navy << false;
    }
    // While a screen reader runs, the keypad's Enter is the screen reader's, except where the two Enter keys
    // are one key (Windows).
    const bool oneEnterKey = QSysInfo::kernelType() == "winnt";
    // Screen 3 takes the check box's place here, as a screen can hold the keyboard while a screen
    // reader runs.
    for (const QString focus : {"ScrollInt", "Ecran3"}) {
        const QByteArray tag = "screen reader, " + focus.toLatin1() + ", ";
        QTest::newRow(tag + "Return: clear and run") << focus << int(Qt::Key_Return) << 0 << blue << yellow << true;
        // With two separate Enter keys the expected pair is yellow and navy: the marker stays and
        // no run starts.
        QTest::newRow(tag + "keypad Enter") << focus << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                            << (oneEnterKey ? blue : yellow) << (oneEnterKey ? yellow : navy) << true;
        QTest::newRow(tag + "Delete: clear") << focus << int(Qt::Key_Delete) << 0 << blue << navy << true;
        QTest::newRow(tag + "F5: run over the screens") << focus << int(Qt::Key_F5) << 0 << yellow << yellow << true;
    }
}

// The keys act from the window whichever control holds the focus, and leave that control alone.
void TestMenu::shortcuts()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QRgb, row44);
    QFETCH(QRgb, row75);
    QFETCH(bool, screenReader);
    // Set before the focus and the key, so that both are handled as with a screen reader running.
    QAccessible::setActive(screenReader);
    // Level 2 peaks 10 mV above rest, at row (70 - 10) * 89 / 200 + 44 = 70, and rest lies at row
    // 75. The run's own trace thus stays clear of row 44, where yellow can come from the marker
    // alone.
    m_form->scrollInt()->setValue(2);
    QWidget *focused = m_form->findChild<QWidget *>(focus);
    focused->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focused);
    // The marker: if it is gone after the key, the screen was cleared.
    m_form->DrawTrace(m_form->screen(1), TTrace(0), 0, 75);

    // Sent to the focused control, not to the window, so the key takes the route it would take for
    // a user.
    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // At level 2 the trace keeps to row 75 near both ends of the sweep.
    QCOMPARE(m_form->screen(1)->bitmap().pixel(200, 44), row44);
    // Read without polling: the drawing must be finished by the time the key press returns.
    QCOMPARE(m_form->screen(1)->bitmap().pixel(5, 75), row75);
    // The level, the tick and the focus must be as before, which shows that the key did not also
    // step the scroll bar or toggle the check box.
    QCOMPARE(m_form->scrollInt()->value(), 2);
    QVERIFY(m_form->checkEfface()->isChecked());
    QCOMPARE(QApplication::focusWidget(), focused);
}

// Closing must merely hide the window: it is still queried here, and cleanup() deletes it
// afterwards.
void TestMenu::altF4Closes()
{
    QTest::keyClick(m_form->scrollInt(), Qt::Key_F4, Qt::AltModifier);
    QTRY_VERIFY(!m_form->isVisible());
}

// From one menu to the next, the keyboard stays with the menu bar: a screen reader follows it, and must not
// be sent to the scroll bar while a menu is open. Once Escape has left the menus, the scroll bar has it back.
void TestMenu::menuWalkKeepsTheKeyboard()
{
    // F10 opens the first menu with its first item selected. Each later key goes to the popup then
    // open, since a simulated key reaches the widget it is given.
    QTest::keyClick(m_form->scrollInt(), Qt::Key_F10);
    auto *fichier = m_form->findChild<QMenu *>("Fichier1");
    QTRY_VERIFY(fichier->isVisible());
    QCOMPARE(fichier->activeAction()->objectName(), "Quitter1");
    QTest::keyClick(fichier, Qt::Key_Right);
    auto *experience = m_form->findChild<QMenu *>("Exprience1");
    QTRY_VERIFY(experience->isVisible());
    // The window's own focus widget is asked for, which stays meaningful while a popup is open.
    QCOMPARE(m_form->focusWidget(), m_form->menuBar());
    QTest::keyClick(experience, Qt::Key_Right);
    QTRY_VERIFY(m_form->findChild<QMenu *>("Ecran")->isVisible());
    QCOMPARE(m_form->focusWidget(), m_form->menuBar());
    // Leaving takes two steps: the first Escape closes the popup, the second, sent to the menu
    // bar, gives the focus back.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QTest::keyClick(m_form->menuBar(), Qt::Key_Escape);
    QTRY_COMPARE(m_form->focusWidget(), m_form->scrollInt());
}

void TestMenu::menusAndTheirKeyNames()
{
    QStringList shown;
    // A named std::function, because the walk calls itself for submenus, adding two spaces of
    // indent per level.
    std::function<void(const QList<QAction *> &, const QString &)> list = [&](const QList<QAction *> &actions,
                                                                             const QString &indent) {
        for (QAction *action : actions) {
            shown << indent + (action->isSeparator() ? "-" : action->text());
            if (action->menu())
                list(action->menu()->actions(), indent + "  ");
        }
    };
    list(m_form->menuBar()->actions(), "");
    const QStringList expected = {"&Fichier",
                                  "  &Quitter\tAlt+F4",
                                  "E&xpérience",
                                  "  &Démarrer l'expérience\tEntrée",
                                  "  &Augmenter l'intensité",
                                  "  &Diminuer l'intensité",
                                  "&Ecran",
                                  "  E&ffacer\tSuppr",
                                  "A&ide",
                                  "  &Obtenir de l'aide\tF1",
                                  "  En savoir plus sur",
                                  "    l'anatomie de l'appareil olfactif",
                                  "  -",
                                  "  A propos de ce logiciel"};
    // The whole list is compared at once, so a changed order, nesting, menu letter or key name
    // fails, as does an additional item. The part after the tab is the key name shown beside the
    // item.
    QCOMPARE(shown, expected);
    // The drawing command is reachable by its key only.
    QVERIFY(!shown.join('|').contains("Dessiner graphe"));
}

void TestMenu::mnemonicsOpenMenus_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt+F") << int(Qt::Key_F) << "Fichier1";
    QTest::newRow("Alt+X") << int(Qt::Key_X) << "Exprience1";
    QTest::newRow("Alt+E") << int(Qt::Key_E) << "Ecran";
}

// The key is sent to the scroll bar, so the menu letter has to work while another control holds
// the focus.
void TestMenu::mnemonicsOpenMenus()
{
    QFETCH(int, key);
    QFETCH(QString, menu);
    QTest::keyClick(m_form->scrollInt(), Qt::Key(key), Qt::AltModifier);
    auto *popup = m_form->findChild<QMenu *>(menu);
    QTRY_VERIFY(popup->isVisible());
    // An open popup holds on to mouse and keyboard, so it is closed before cleanup() deletes the
    // window.
    popup->close();
}

// Several points lie where shapes overlap or adjoin, to pin down which one answers: at height 57
// the electrode gives the dendrites' hint at x = 290 and its own at x = 330. An empty hint means
// that no tooltip may appear.
void TestMenu::regionHints_data()
{
    QTest::addColumn<QPoint>("point"); // in the window's client area
    QTest::addColumn<QString>("hint");
    QTest::newRow("dendrites") << QPoint(215, 20) << "Arbre dendritique";
    QTest::newRow("electrode part on the dendrites") << QPoint(290, 57) << "Arbre dendritique";
    QTest::newRow("cell body") << QPoint(225, 110) << "Corps cellulaire (péricaryon)";
    QTest::newRow("nucleus inside the cell body") << QPoint(260, 160) << "Noyau";
    QTest::newRow("hillock over the top of the axon") << QPoint(260, 284) << "Départ de l'axone (cône axonique)";
    QTest::newRow("axon") << QPoint(255, 370) << "Axone";
    QTest::newRow("electrode beside the neuron") << QPoint(330, 57) << "Microélectrodes";
    QTest::newRow("reference electrode upright") << QPoint(321, 130) << "Electrode de référence";
    QTest::newRow("reference electrode") << QPoint(350, 145) << "Electrode de référence";
    QTest::newRow("ground beside the axon") << QPoint(215, 350) << "";
    QTest::newRow("screen") << QPoint(500, 60) << "Ecran d'oscilloscope (voie n°1)";
}

void TestMenu::regionHints()
{
    QFETCH(QPoint, point);
    QFETCH(QString, hint);
    QWidget *client = m_form->centralWidget();
    // Finds the innermost visible child at the point, the one a real pointer would enter.
    QWidget *under = client->childAt(point);
    QVERIFY(under);
    // The pointer enters the control under the point; its hint shows half a second later.
    const QPointF local = under->mapFrom(client, point);
    // The event needs the same spot three times: within the control, within the window and on the
    // display.
    QEnterEvent enter(local, under->mapTo(m_form, local), under->mapToGlobal(local));
    QApplication::sendEvent(under, &enter);
    if (hint.isEmpty()) {
        // Waits longer than the half second a hint takes, so its absence means something.
        QTest::qWait(700);
        QVERIFY(!QToolTip::isVisible());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 2000);
        QCOMPARE(QToolTip::text(), hint);
        QCOMPARE(under->cursor().shape(), Qt::CrossCursor);
    }
    // The tooltip is shared by the whole application; waiting until it has gone keeps it out of
    // the next row.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(under, &leave);
    QTRY_VERIFY(!QToolTip::isVisible());
}

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
