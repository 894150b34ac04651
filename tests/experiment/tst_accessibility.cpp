/*
 * Checks what the experiment window tells a screen reader through Qt's accessibility interfaces:
 * names, descriptions, roles, values, relations and notifications. Each test function, and each
 * row of a data-driven one, gets a fresh window from init() and gives it up in cleanup(), so
 * level, focus and recordings start anew. Most tests act on the window as a user would, by clicks,
 * keys or the scroll bar, then read the widget's accessible interface; where a text may follow
 * later, they poll for it. Expected texts are the French ones a user hears.
 */
#include "experimentwindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QAccessible>
#include <QLabel>
#include <QtTest>

namespace {

// The interface is dereferenced unchecked, so the widget must exist and have one.
QString description(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

// A widget that is missing or has no interface yields an empty name, so the caller's comparison
// fails with a message instead of crashing the test program.
QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widget);
    return interface ? interface->text(QAccessible::Name) : QString();
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void names_data();
    void names();
    void everyControlIsNamed();
    void screensDescribeWhatTheyShow();
    void keyboardOnAScreenShown();
    void passedOver_data();
    void passedOver();
    void announcements();
    void scrollBarSpeaksItsUnit();
    void progressBarInPercent();

private:
    // Owned here: created by init(), deleted and reset by cleanup().
    ExperimentWindow *m_form = nullptr;
};

// When the window does not become active, the check fails here and the test function is not run;
// key and focus tests depend on an active window.
void TestAccessibility::init()
{
    m_form = new ExperimentWindow;
    QVERIFY(m_form->ready());
}

// Runs after a failed test too, since a failing check merely returns from the test function.
void TestAccessibility::cleanup()
{
    delete m_form;
    m_form = nullptr;
    // The flag belongs to the whole process: left on by keyboardOnAScreenShown(), it would change
    // how the next test's window behaves.
    QAccessible::setActive(false);
}

// Names are listed without the ampersand that marks a menu letter; names() strips it before
// comparing. The level reads 0 because ExperimentWindow resets the stimulus level when it is
// built.
void TestAccessibility::names_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("name");
    QTest::newRow("scroll bar") << "ScrollInt" << "Intensité du stimulus";
    QTest::newRow("level") << "LabelSti" << "0 micromole par litre";
    QTest::newRow("lightning") << "SpeedButton1" << "Démarrer l'expérience";
    QTest::newRow("clear") << "ButEfface" << "Effacer les écrans";
    QTest::newRow("check box") << "Checkefface" << "Effacer l'écran à chaque fois";
    QTest::newRow("help") << "SpeedButton3" << "Aide";
    QTest::newRow("quit") << "ButQuit" << "Quitter";
    QTest::newRow("screen 2") << "Ecran2" << "Ecran d'oscilloscope (voie numéro 2)";
    QTest::newRow("readout") << "LabelTension" << "Tension : pas encore mesurée";
    QTest::newRow("neuron") << "Image1" << "Neurone olfactif";
    QTest::newRow("nucleus") << "Shape6" << "Noyau";
    QTest::newRow("hillock") << "Shape9" << "Départ de l'axone (cône axonique)";
    QTest::newRow("electrode 1") << "Shape1" << "Microélectrode (voie numéro 1)";
    QTest::newRow("reference") << "Shape4" << "Electrode de référence";
    QTest::newRow("commands panel") << "Panel3" << "Commandes";
    QTest::newRow("start panel") << "Panel4" << "Démarrer l'expérience";
    QTest::newRow("progress bar") << "ShapeBV" << "Progression de l'enregistrement";
}

void TestAccessibility::names()
{
    QFETCH(QString, widget);
    QFETCH(QString, name);
    QCOMPARE(accessibleName(m_form->findChild<QWidget *>(widget)).remove('&'), name);
}

// Whatever takes the mouse with a hint of its own, or the keyboard, can be found by a screen reader.
void TestAccessibility::everyControlIsNamed()
{
    for (QWidget *widget : m_form->findChildren<QWidget *>()) {
        // A widget counts as a control if it is a button, accepts the focus in some way or has a
        // tooltip of its own, so a plain label with a hint is included.
        const bool control = qobject_cast<QAbstractButton *>(widget) || widget->focusPolicy() != Qt::NoFocus ||
                             !widget->toolTip().isEmpty();
        if (control && widget->isVisible())
            QVERIFY2(!accessibleName(widget).isEmpty(), qPrintable(widget->objectName()));
    }
}

// The expected peak follows from the level: 7 levels of 5 mV above a rest of -70 mV give -35 mV.
// The texts are polled, as they may change after the click or key has returned.
void TestAccessibility::screensDescribeWhatTheyShow()
{
    QTRY_COMPARE(description(m_form->screen(2)), "Voie numéro 2 : écran effacé.");
    m_form->scrollInt()->setValue(7);
    m_form->click("SpeedButton1");
    QTRY_COMPARE(description(m_form->screen(1)),
                 "Voie numéro 1, 1 enregistrement à 7 micromoles par litre : repos à moins 70 millivolts ; "
                 "potentiel de récepteur de 10 à 51 millisecondes, "
                 "sommet moins 35 millivolts.");

    // F5 draws over what is there: two recordings on each screen.
    QTest::keyClick(m_form, Qt::Key_F5);
    // The level is named once per recording, hence 7 twice even though both runs used the same
    // one.
    QTRY_VERIFY(description(m_form->screen(3)).startsWith("Voie numéro 3, 2 enregistrements superposés, à 7 "
                                                          "et 7 micromoles par litre"));
    QTest::keyClick(m_form, Qt::Key_Delete);
    QTRY_COMPARE(description(m_form->screen(3)), "Voie numéro 3 : écran effacé.");
}

// A screen given the keyboard, which only a screen reader's user does with Tab, shows it as any control
// does: a frame of dots every other pixel, inverting what they cross; the other screens show their record.
void TestAccessibility::keyboardOnAScreenShown()
{
    // Has to be on before Tab is pressed, since the screens are meant to be reached by Tab while a
    // screen reader runs.
    QAccessible::setActive(true);
    m_form->scrollInt()->setValue(7);
    m_form->click("SpeedButton1");
    // A known starting point: from the check box, a single Tab must land on screen 1.
    m_form->checkEfface()->setFocus();
    QTest::keyClick(m_form->checkEfface(), Qt::Key_Tab);
    QTRY_VERIFY(m_form->screen(1)->hasFocus());

    // The stored picture without the focus frame, against which the painted widget is compared.
    const QImage record = m_form->screen(1)->bitmap();
    const auto drawn = [&](int n) {
        // Image equality also compares the pixel format, so the grabbed picture is first brought
        // to the record's.
        return m_form->screen(n)->grab().toImage().convertToFormat(record.format());
    };
    const QImage shown = drawn(1);
    // The exclusive-or flips red, green and blue and leaves alpha alone: 0xff000080 becomes
    // 0xffffff7f. A pixel can therefore never be both inverted and unchanged.
    const auto inverted = [&](int x, int y) { return shown.pixel(x, y) == (record.pixel(x, y) ^ 0xffffff); };
    // The frame runs one pixel inside the edge, so its top left corner is (1, 1).
    const QRect ring = record.rect().adjusted(1, 1, -1, -1);
    for (int x = ring.left(); x <= ring.right(); ++x)
        for (int y = ring.top(); y <= ring.bottom(); ++y) {
            const bool onRing = x == ring.left() || x == ring.right() || y == ring.top() || y == ring.bottom();
            // An even sum of coordinates makes a dot: (1, 1) is one, (2, 1) is not, (3, 1) is
            // again.
            const bool dot = onRing && (x + y) % 2 == 0;
            // Fails when a dot is missing, when an inversion turns up elsewhere, or when a pixel
            // that is no dot differs from the record in another way.
            if (dot != inverted(x, y) || (!dot && shown.pixel(x, y) != record.pixel(x, y)))
                QFAIL(qPrintable(QString("pixel %1, %2").arg(x).arg(y)));
        }
    // The loops start at (1, 1), so the outermost border is sampled separately, by its corner.
    QCOMPARE(shown.pixel(0, 0), record.pixel(0, 0));
    QCOMPARE(drawn(2), m_form->screen(2)->bitmap());

    QTest::keyClick(m_form->screen(1), Qt::Key_Tab);
    QTRY_VERIFY(m_form->screen(2)->hasFocus());
    // Once the focus has moved on, the screen must match its record again, with no trace of the
    // frame left behind.
    QCOMPARE(drawn(1), record);
}

// Borders and signs that screen readers would read as nameless frames or as text: plain parts of the
// window, which they pass over. A panel whose name would repeat its controls' names is one of them.
void TestAccessibility::passedOver_data()
{
    QTest::addColumn<QString>("widget");
    QTest::newRow("progress bar's frame") << "ShapeBarre";
    QTest::newRow("minus sign") << "Label10";
    QTest::newRow("plus sign") << "Label11";
    QTest::newRow("stimulus panel") << "Panel2";
    QTest::newRow("oscilloscope panel") << "Panel1";
}

// Client is the role Qt gives a plain widget by default; together with an empty name it leaves a
// screen reader nothing to speak.
void TestAccessibility::passedOver()
{
    QFETCH(QString, widget);
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(m_form->findChild<QWidget *>(widget));
    QCOMPARE(interface->role(), QAccessible::Client);
    QCOMPARE(interface->text(QAccessible::Name), QString());
}

// Each end of a run, and each clearing by command, is a notification of its own, however alike; the
// window's first clearing is none.
void TestAccessibility::announcements()
{
    // The notification widgets are found by role, so the test depends on neither their number nor
    // their object names.
    QList<QWidget *> notifications;
    for (QWidget *widget : m_form->findChildren<QWidget *>())
        if (QAccessible::queryAccessibleInterface(widget)->role() == QAccessible::Notification)
            notifications.append(widget);
    QVERIFY(!notifications.isEmpty());
    // Lets events still queued from start-up run, so that a late announcement of the first
    // clearing would be caught by the check below.
    QCoreApplication::processEvents();
    for (QWidget *notification : notifications)
        QVERIFY(!notification->isVisible());

    QStringList heard;
    // An announcement is taken to be a notification widget being shown; its accessible name at
    // that moment is the text heard. Counting show events tells two identical announcements apart,
    // which comparing texts could not.
    struct Spy : QObject {
        QStringList *heard;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                heard->append(static_cast<QWidget *>(watched)->accessibleName());
            // False passes the event on, so the widget is shown as usual.
            return false;
        }
    } spy;
    spy.heard = &heard;
    for (QWidget *notification : notifications)
        notification->installEventFilter(&spy);

    m_form->scrollInt()->setValue(7);
    m_form->click("SpeedButton1");
    QTRY_COMPARE(heard.size(), 1);
    QCOMPARE(heard.last(), "Enregistrement terminé à 7 micromoles par litre. Voie numéro 1 : potentiel de "
                           "récepteur, sommet moins 35 millivolts. "
                           "Voie numéro 2 : 4 potentiels d'action, sommet 27 millivolts. "
                           "Voie numéro 3 : 5 potentiels d'action, sommet 27 millivolts.");
    m_form->click("SpeedButton1"); // cleared first: one recording again
    QTRY_COMPARE(heard.size(), 2);
    QCOMPARE(heard.last(), heard.first());
    QTest::keyClick(m_form, Qt::Key_F5);
    QTRY_COMPARE(heard.size(), 3);
    QVERIFY2(heard.last().startsWith("Enregistrement terminé à 7 micromoles par litre, 2 enregistrements "
                                     "superposés. Voie numéro 1 :"),
             qPrintable(heard.last()));
    m_form->scrollInt()->setValue(0);
    // With clearing before each run switched off, the button adds to what is there: the second
    // click left one recording, F5 made two, this run makes three. At level 0 none of the voices
    // responds.
    m_form->checkEfface()->setChecked(false);
    m_form->click("SpeedButton1");
    QTRY_COMPARE(heard.size(), 4);
    QCOMPARE(heard.last(), "Enregistrement terminé à 0 micromole par litre, 3 enregistrements superposés. "
                           "Voie numéro 1 : aucune "
                           "réponse. Voie numéro 2 : aucune réponse. Voie numéro 3 : aucune réponse.");
    QTest::keyClick(m_form, Qt::Key_Delete);
    QTRY_COMPARE(heard.size(), 5);
    QCOMPARE(heard.last(), "Écrans effacés.");
    // The button on screens already cleared by Delete must still be announced, with the same text.
    m_form->click("ButEfface");
    QTRY_COMPARE(heard.size(), 6);
    QCOMPARE(heard.last(), "Écrans effacés.");
}

// The spoken value carries the unit, singular at 0 and plural at 7, while the numeric interface
// keeps the bare number and its range.
void TestAccessibility::scrollBarSpeaksItsUnit()
{
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(m_form->scrollInt());
    QCOMPARE(bar->text(QAccessible::Value), "0 micromole par litre");
    m_form->scrollInt()->setValue(7);
    QCOMPARE(bar->text(QAccessible::Value), "7 micromoles par litre");
    QCOMPARE(bar->textInterface()->text(0, bar->textInterface()->characterCount()), "7 micromoles par litre");
    QCOMPARE(bar->valueInterface()->currentValue().toInt(), 7);
    QCOMPARE(bar->valueInterface()->maximumValue().toInt(), 15);

    // Exactly one label may be tied to the scroll bar; a second would give it two captions.
    const auto labels = bar->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object(), m_form->findChild<QLabel *>("Label5"));
}

// The percentage follows the widget's width, so resizing it stands in for a run in progress.
// Reading 24 and not 25 means that the full width is slightly more than four times 42 pixels.
void TestAccessibility::progressBarInPercent()
{
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(m_form->findChild<QWidget *>("ShapeBV"));
    QCOMPARE(bar->role(), QAccessible::ProgressBar);
    QCOMPARE(bar->valueInterface()->minimumValue().toInt(), 0);
    QCOMPARE(bar->valueInterface()->maximumValue().toInt(), 100);
    QCOMPARE(bar->valueInterface()->currentValue().toInt(), 100);
    m_form->findChild<QWidget *>("ShapeBV")->resize(42, 17); // a quarter of the frame, as during a run
    QCOMPARE(bar->valueInterface()->currentValue().toInt(), 24);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
