/*
 * Hands accessibility events built by hand to a SpokenSentences object and compares the French
 * text it returns. What it says depends on what was reached before, so every test and data row
 * starts with a new window and a new SpokenSentences. Most tests go through reached(), which moves
 * the focus and passes the matching Focus event; value, state, show and caret events go to of()
 * directly.
 */
#include "../experiment/experimentwindow.h"
#include "announcement.h"
#include "spokensentences.h"

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QtTest>

// The sentences a page says for a screen reader, from the events Qt gives for the experiment window's own
// controls. Where the words are the control's own (a level, a description), they are read from the control.
class TestSpokenSentences : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controlReached_data();
    void controlReached();
    void windowTitleOnlyWhenTheWindowChanges();
    void changesOfTheFocusedControlOnly();
    void announcementsAsTheyShow();
    void menuItemsWithTheirKey();
    void textLineByLine();

private:
    QString reached(QWidget *widget, int child = -1);

    ExperimentWindow *m_form = nullptr;
    SpokenSentences m_sentences;
};

void TestSpokenSentences::init()
{
    m_form = new ExperimentWindow;
    QVERIFY(m_form->ready());
    // Without this, a title or control said in the previous test could be left out of this one.
    m_sentences = SpokenSentences();
}

void TestSpokenSentences::cleanup()
{
    delete m_form;
    m_form = nullptr;
}

// A child of 0 or more is the index of an item in a menu or menu bar; -1 leaves the event about
// the widget itself.
QString TestSpokenSentences::reached(QWidget *widget, int child)
{
    widget->setFocus();
    QAccessibleEvent event(widget, QAccessible::Focus);
    if (child >= 0)
        event.setChild(child);
    return m_sentences.of(&event);
}

void TestSpokenSentences::controlReached_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("spoken"); // %1: the control's value or description, as it gives it
    QTest::newRow("level") << "ScrollInt" << "Velmora, Intensité du stimulus, bouton de réglage, %1";
    QTest::newRow("check box") << "Checkefface" << "Velmora, Effacer l'écran à chaque fois, case à cocher, cochée";
    QTest::newRow("screen") << "Ecran2" << "Velmora, Ecran d'oscilloscope (voie numéro 2), image, %1";
}

void TestSpokenSentences::controlReached()
{
    QFETCH(QString, widget);
    QFETCH(QString, spoken);
    auto *control = m_form->findChild<QWidget *>(widget);
    control->setFocusPolicy(Qt::TabFocus);
    QAccessibleInterface *own = QAccessible::queryAccessibleInterface(control);
    // The value comes first; the description stands in only when the value is empty.
    const QString words = own->text(QAccessible::Value).isEmpty() ? own->text(QAccessible::Description)
                                                                    : own->text(QAccessible::Value);
    // The check box row has no %1, and arg() warns when it finds no place to fill.
    QCOMPARE(reached(control), spoken.contains("%1") ? spoken.arg(words) : spoken);
}

void TestSpokenSentences::windowTitleOnlyWhenTheWindowChanges()
{
    QVERIFY(reached(m_form->scrollInt()).startsWith("Velmora, "));
    QCOMPARE(reached(m_form->scrollInt()), QString()); // the same control again, as the window is activated
    QCOMPARE(reached(m_form->checkEfface()), "Effacer l'écran à chaque fois, case à cocher, cochée");
    m_form->checkEfface()->setChecked(false);
    // This detour is needed: reaching the check box twice running would give an empty sentence.
    reached(m_form->scrollInt());
    QCOMPARE(reached(m_form->checkEfface()), "Effacer l'écran à chaque fois, case à cocher, non cochée");
}

void TestSpokenSentences::changesOfTheFocusedControlOnly()
{
    QScrollBar *bar = m_form->scrollInt();
    reached(bar);
    bar->setValue(7);
    QAccessibleValueChangeEvent change(bar, 7);
    QCOMPARE(m_sentences.of(&change), QAccessible::queryAccessibleInterface(bar)->text(QAccessible::Value));
    // Rules out a match of two empty strings above, and shows that the same change is said again
    // when told again.
    QVERIFY(!m_sentences.of(&change).isEmpty());

    QCheckBox *check = m_form->checkEfface();
    QAccessible::State checked;
    // Marks which state changed, not its new value: the box is unticked below, and "non cochée" is
    // expected from this same event.
    checked.checked = true;
    QAccessibleStateChangeEvent toggled(check, checked);
    check->setChecked(false);
    QCOMPARE(m_sentences.of(&toggled), QString()); // the level has the focus

    reached(check);
    // With the focus moved, the same two events swap roles: the box speaks and the level is
    // silent.
    QCOMPARE(m_sentences.of(&toggled), "non cochée");
    QCOMPARE(m_sentences.of(&change), QString());
}

void TestSpokenSentences::announcementsAsTheyShow()
{
    auto *announcement = new Announcement(m_form);
    announcement->say("Écrans effacés.");
    QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
    QCOMPARE(m_sentences.of(&shown), "Écrans effacés.");
    // The same kind of event from an ordinary control says nothing.
    QAccessibleEvent otherShown(m_form->checkEfface(), QAccessible::ObjectShow);
    QCOMPARE(m_sentences.of(&otherShown), QString());
}

void TestSpokenSentences::menuItemsWithTheirKey()
{
    // Uses up the window title, so the menu sentences below come without it.
    reached(m_form->scrollInt());
    auto *menuBar = m_form->findChild<QMenuBar *>();
    QCOMPARE(reached(menuBar, 0), "Fichier, menu");
    auto *clear = m_form->findChild<QAction *>("Effacer1");
    QMenu *menu = nullptr;
    // An action may belong to several objects; the first that is a QMenu is kept.
    for (QObject *holder : clear->associatedObjects())
        menu = menu ? menu : qobject_cast<QMenu *>(holder);
    QVERIFY(menu);
    QCOMPARE(reached(menu, int(menu->actions().indexOf(clear))), "Effacer Suppr");
}

void TestSpokenSentences::textLineByLine()
{
    QWidget help;
    help.setWindowTitle("Aide");
    auto *text = new QPlainTextEdit("Première ligne\n\nTroisième ligne", &help);
    text->setAccessibleName("Aide");
    text->setReadOnly(true);
    // Must follow setReadOnly(), which resets these flags; keyboard selection lets Down move the
    // caret in read-only text.
    text->setTextInteractionFlags(text->textInteractionFlags() | Qt::TextSelectableByKeyboard);
    help.show();
    QVERIFY(QTest::qWaitForWindowActive(&help));
    // The caret may be told as the text gets the focus, before the focus is: the line is said with the focus.
    text->setFocus();
    QAccessibleTextCursorEvent first(text, 0);
    QCOMPARE(m_sentences.of(&first), QString());
    QCOMPARE(reached(text), "Aide, texte, Première ligne"); // named after its window, as the help text is
    // The first line has 14 characters, so Down takes the caret from 0 to 15, the empty line, said
    // as "vide", then to 16, where the third begins.
    for (const char *line : {"vide", "Troisième ligne"}) {
        QTest::keyClick(text, Qt::Key_Down);
        QAccessibleTextCursorEvent moved(text, text->textCursor().position());
        QCOMPARE(m_sentences.of(&moved), line);
    }
}

QTEST_MAIN(TestSpokenSentences)
#include "tst_spokensentences.moc"
