#include "application.h"
#include "formabout.h"
#include "formaide.h"
#include "formvelmora.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

#include <algorithm>

// What the whole program shares once it is set up: Qt's texts in French and the fonts its windows name.
class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }
    void qtTextsInFrench();
    void namedFontsResolve_data();
    void namedFontsResolve();
};

// From the catalogue compiled into the program, whatever the system has installed.
void TestApplication::qtTextsInFrench()
{
    QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "&Copy"), "Cop&ier");
    QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "Select All"), "Tout sélectionner");
}

void TestApplication::namedFontsResolve_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("named");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::newRow("start label") << "FormVelmora" << "Label6" << "Arial" << 16 << true;
    QTest::newRow("axis label") << "FormVelmora" << "Label7" << "Arial" << 11 << false;
    QTest::newRow("help text") << "FormAide" << "Memo1" << "Arial" << 13 << false;
    QTest::newRow("about title") << "FormAbout" << "Label1" << "MS Sans Serif" << 24 << false;
    QTest::newRow("about date") << "FormAbout" << "Label2" << "MS Sans Serif" << 11 << false;
}

// Each named family where it is installed as an outline font (Arial on Windows), else the first of its
// substitutes that is: Liberation Sans on Debian, Microsoft Sans Serif for MS Sans Serif on Windows.
void TestApplication::namedFontsResolve()
{
    QFETCH(QString, window);
    QFETCH(QString, widget);
    QFETCH(QString, named);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QString expected;
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : QStringList{named} + QFont::substitutes(named)) {
        const auto found = std::find_if(installed.begin(), installed.end(), [&](const QString &name) {
            return name.compare(family, Qt::CaseInsensitive) == 0;
        });
        if (found != installed.end() && QFontDatabase::isSmoothlyScalable(*found)) {
            expected = *found;
            break;
        }
    }
    QVERIFY2(!expected.isEmpty(), qPrintable("nothing installed stands in for " + named));
#ifdef Q_OS_LINUX
    QCOMPARE(expected, "Liberation Sans");
#endif

    QWidget parent;
    QWidget *shown = nullptr;
    if (window == "FormVelmora")
        shown = new TFormVelmora(&parent);
    else if (window == "FormAide")
        shown = new TFormAide(&parent);
    else
        shown = new TFormAbout(&parent);
    shown->show(); // the information windows make their contents when they first show
    QWidget *control = shown->findChild<QWidget *>(widget);
    QVERIFY(control);
    control->ensurePolished();
    const QFontInfo info(control->font());
    QCOMPARE(info.family(), expected);
    QCOMPARE(info.pixelSize(), pixels);
    QCOMPARE(info.bold(), bold);
}

QTEST_MAIN(TestApplication)
#include "tst_application.moc"
