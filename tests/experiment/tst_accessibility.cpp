#include "experimentwindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QtTest>

namespace {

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

private:
    ExperimentWindow *m_form = nullptr;
};

void TestAccessibility::init()
{
    m_form = new ExperimentWindow;
    QVERIFY(m_form->ready());
}

void TestAccessibility::cleanup()
{
    delete m_form;
    m_form = nullptr;
}

void TestAccessibility::names_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("name");
    QTest::newRow("scroll bar") << "ScrollInt" << "Intensité du stimulus";
    QTest::newRow("level") << "LabelSti" << "0 µmol/l";
    QTest::newRow("lightning") << "SpeedButton1" << "Démarrer l'expérience";
    QTest::newRow("clear") << "ButEfface" << "Effacer les écrans";
    QTest::newRow("check box") << "Checkefface" << "Effacer l'écran à chaque fois";
    QTest::newRow("help") << "SpeedButton3" << "Aide";
    QTest::newRow("quit") << "ButQuit" << "Quitter";
    QTest::newRow("screen 2") << "Ecran2" << "Ecran d'oscilloscope (voie n°2)";
    QTest::newRow("readout") << "LabelTension" << "U = ? V";
    QTest::newRow("neuron") << "Image1" << "Neurone olfactif";
    QTest::newRow("nucleus") << "Shape6" << "Noyau";
    QTest::newRow("hillock") << "Shape9" << "Départ de l'axone (cône axonique)";
    QTest::newRow("electrode 1") << "Shape1" << "Microélectrode (voie n°1)";
    QTest::newRow("reference") << "Shape4" << "Electrode de référence";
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
        const bool control = qobject_cast<QAbstractButton *>(widget) || widget->focusPolicy() != Qt::NoFocus ||
                             !widget->toolTip().isEmpty();
        if (control && widget->isVisible())
            QVERIFY2(!accessibleName(widget).isEmpty(), qPrintable(widget->objectName()));
    }
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
