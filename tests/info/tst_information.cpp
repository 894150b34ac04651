#include "formabout.h"
#include "formaide.h"
#include "formschema.h"
#include "formvelmora.h"
#include "scopescreen.h"
#include "traces.h"

#include <QAccessible>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

class TestInformation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void visitAndClose_data();
    void visitAndClose();
    void helpText();
    void helpCaretForScreenReaders_data();
    void helpCaretForScreenReaders();

private:
    QDialog *window(const QString &name);

    TFormVelmora *m_form = nullptr;
    TFormAide *m_aide = nullptr;
    TFormSchema *m_schema = nullptr;
    TFormAbout *m_about = nullptr;
};

void TestInformation::init()
{
    m_form = new TFormVelmora;
    m_aide = new TFormAide;
    m_schema = new TFormSchema;
    m_about = new TFormAbout;
    m_form->SetInformationWindows(m_aide, m_schema, m_about);
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
}

void TestInformation::cleanup()
{
    QAccessible::setActive(false);
    delete m_form;
    delete m_aide;
    delete m_schema;
    delete m_about;
}

QDialog *TestInformation::window(const QString &name)
{
    if (name == "aide")
        return m_aide;
    if (name == "schema")
        return m_schema;
    return m_about;
}

void TestInformation::visitAndClose_data()
{
    QTest::addColumn<QString>("open");  // how the experiment window is asked to show it
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("close"); // how it is closed
    QTest::newRow("F1, Escape") << "F1" << "aide" << "Escape";
    QTest::newRow("help button, Quitter in its menu") << "SpeedButton3" << "aide" << "Quitter1";
    QTest::newRow("help menu item, close box") << "Obtenirdelaide1" << "aide" << "close box";
    QTest::newRow("anatomy menu item, Escape") << "lanatomiedelappareilolfactif1" << "schema" << "Escape";
    QTest::newRow("about menu item, OK") << "Aproposdecelogiciel1" << "about" << "BitBtn1";
    QTest::newRow("about menu item, Enter") << "Aproposdecelogiciel1" << "about" << "Return";
}

// Each information window runs modally over the hidden experiment window, which comes back as it was
// once the window closes; the same again on a second visit. Opening returns with the window up: it runs
// in the program's one event loop.
void TestInformation::visitAndClose()
{
    QFETCH(QString, open);
    QFETCH(QString, which);
    QFETCH(QString, close);
    auto *screen = m_form->findChild<ScopeScreen *>("Ecran1");
    m_form->DrawTrace(screen, TTrace(0), 0, 75);
    m_form->findChild<QScrollBar *>("ScrollInt")->setValue(6);
    const QImage before = screen->bitmap();
    QDialog *info = window(which);

    for (int visit = 1; visit <= 2; ++visit) {
        if (open == "F1")
            QTest::keyClick(m_form, Qt::Key_F1);
        else if (auto *button = m_form->findChild<QToolButton *>(open))
            button->click();
        else
            m_form->findChild<QAction *>(open)->trigger();

        QVERIFY(!m_form->isVisible());
        QVERIFY(info->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), info);
        // The experiment window's keys open nothing more while it is away.
        QTest::keyClick(info, Qt::Key_F1);
        for (const char *other : {"aide", "schema", "about"})
            QCOMPARE(window(other)->isVisible(), window(other) == info);
        if (which == "about") {
            QTest::keyClick(info, Qt::Key_Escape);
            QVERIFY(info->isVisible());
        }

        if (close == "Escape" || close == "Return")
            QTest::keyClick(info, close == "Escape" ? Qt::Key_Escape : Qt::Key_Return);
        else if (close == "close box")
            info->close();
        else if (auto *button = info->findChild<QPushButton *>(close))
            button->click();
        else
            info->findChild<QAction *>(close)->trigger();

        QVERIFY(!info->isVisible());
        QVERIFY(m_form->isVisible());
        QCOMPARE(screen->bitmap(), before);
        QCOMPARE(m_form->findChild<QScrollBar *>("ScrollInt")->value(), 6);
    }
}

void TestInformation::helpText()
{
    QVERIFY(!m_aide->findChild<QPlainTextEdit *>("Memo1")); // made when the window first shows
    m_aide->show();
    auto *memo = m_aide->findChild<QPlainTextEdit *>("Memo1");
    const QStringList lines = {
        "Ce module permet l'étude du Velmora en relation avec le stimulus et les ",
        "potentiels d'actions.",
        "",
        "On utilise comme modèle le neurone de l'épithélium olfactif, commode de par son arbre ",
        "dendritique caractéristique.",
        "",
        "Le stimulus est représenté par la concentration en molécules odorantes, il est possible de ",
        "le faire varier en utilisant le curseur ou en utilisant les touches + et -.",
        "",
        "Une fois l'intensité du stimulus choisi, il ne reste plus qu'à appuyer sur \"Démarrer ",
        "l'expérience\".",
        "Les 3 enregistrements correspondants aux 3 électrodes apparaissent alors sur les écrans.",
        "",
        "CLIQUER SUR QUITTER ",
        "OU APPUYER SUR ECHAP POUR FERMER CET ECRAN",
    };
    QCOMPARE(memo->toPlainText().split('\n'), lines);

    memo->setFocus();
    QTest::keyClicks(memo, "abc");
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Delete);
    QCOMPARE(memo->toPlainText().split('\n'), lines);
    QCOMPARE(memo->size(), QSize(536, 329));
    QVERIFY(!memo->verticalScrollBar()->isVisible());
    QVERIFY(!memo->horizontalScrollBar()->isVisible());
    m_aide->close();
}

// A caret for a screen reader to read the text by line, with the arrow keys; none blinks for the others.
// Either way the text stays as it is.
void TestInformation::helpCaretForScreenReaders_data()
{
    QTest::addColumn<bool>("screenReader");
    QTest::newRow("no screen reader: no caret") << false;
    QTest::newRow("screen reader: a caret") << true;
}

void TestInformation::helpCaretForScreenReaders()
{
    QFETCH(bool, screenReader);
    m_aide->show();
    QAccessible::setActive(screenReader);
    auto *memo = m_aide->findChild<QPlainTextEdit *>("Memo1");
    const QString text = memo->toPlainText();
    memo->setFocus();
    QCOMPARE(bool(memo->textInteractionFlags() & Qt::TextSelectableByKeyboard), screenReader);
    // Down moves the caret a line on (a line as drawn: the first one wraps where the font is wider).
    QTest::keyClick(memo, Qt::Key_Down);
    QCOMPARE(memo->textCursor().position() > 0, screenReader);
    QCOMPARE(memo->toPlainText(), text);
    QTest::keyClick(memo, Qt::Key_Escape);
    QTRY_VERIFY(!m_aide->isVisible());
}

QTEST_MAIN(TestInformation)
#include "tst_information.moc"
