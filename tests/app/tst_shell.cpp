#include "ecrannoir.h"
#include "formvelmora.h"

#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void backdropRunsExperimentUntilQuit();
};

// The backdrop runs the experiment window, and the experiment window an information window, without an
// event loop of their own: each call comes back with its window up and modal (a nested loop would block
// the test here), and what follows goes on from the window's closing.
void TestShell::backdropRunsExperimentUntilQuit()
{
    TEcranNoir backdrop;
    QPointer<TFormVelmora> form = new TFormVelmora(&backdrop);
    auto *aide = new QDialog(&backdrop);
    form->SetInformationWindows(aide, new QDialog(&backdrop), new QDialog(&backdrop));
    backdrop.SetExperimentWindow(form);
    const QWidget *const experimentWindow = form;
    QCOMPARE(backdrop.geometry(), backdrop.screen()->geometry());

    // Up as soon as the backdrop is: the first picture of the screen holds both.
    backdrop.showMaximized();
    QCOMPARE(QApplication::activeModalWidget(), experimentWindow);
    QVERIFY(form->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(form));

    QTest::keyClick(form, Qt::Key_F1);
    QVERIFY(!form->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), aide);
    QTest::keyClick(aide, Qt::Key_Escape);
    QVERIFY(form->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), experimentWindow);

    bool backdropUpWhenDestroyed = false;
    connect(form, &QObject::destroyed, this, [&] { backdropUpWhenDestroyed = backdrop.isVisible(); });
    form->findChild<QToolButton *>("ButQuit")->click();
    QTRY_VERIFY(form.isNull());
    QVERIFY(backdropUpWhenDestroyed);
    QVERIFY(!backdrop.isVisible());
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
