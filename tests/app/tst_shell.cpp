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

// The experiment window runs modally inside the backdrop's showing, so what the test does meanwhile runs
// from a timer inside that modal run.
void TestShell::backdropRunsExperimentUntilQuit()
{
    TEcranNoir backdrop;
    QPointer<TFormVelmora> form = new TFormVelmora(&backdrop);
    backdrop.SetExperimentWindow(form);
    const QWidget *const experimentWindow = form;
    QCOMPARE(backdrop.geometry(), backdrop.screen()->geometry());

    QWidget *modalAtStart = nullptr;
    bool hiddenUnderInfo = false;
    QWidget *modalUnderInfo = nullptr;
    QWidget *modalAfterInfo = nullptr;
    bool visibleAfterInfo = false;
    QTimer::singleShot(100, &backdrop, [&] {
        modalAtStart = QApplication::activeModalWidget();
        // An information window over the hidden experiment window, whose modal run goes on underneath.
        form->hide();
        QDialog info(&backdrop);
        QTimer::singleShot(0, &info, [&] {
            hiddenUnderInfo = !form->isVisible();
            modalUnderInfo = QApplication::activeModalWidget();
            info.accept();
        });
        info.exec();
        form->show();
        visibleAfterInfo = form->isVisible();
        modalAfterInfo = QApplication::activeModalWidget();
        form->findChild<QToolButton *>("ButQuit")->click();
    });

    backdrop.showMaximized();
    QTRY_VERIFY(form.isNull());
    QVERIFY(!backdrop.isVisible());
    QCOMPARE(modalAtStart, experimentWindow);
    QVERIFY(hiddenUnderInfo);
    QVERIFY(modalUnderInfo != nullptr && modalUnderInfo != experimentWindow);
    QVERIFY(visibleAfterInfo);
    QCOMPARE(modalAfterInfo, experimentWindow);
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
