#pragma once

#include <QMainWindow>
#include <QPointer>

class QDialog;
class ScopeScreen;
class ScreensSpoken;
class TTrace;

namespace Ui {
class TFormVelmora;
}

// The experiment window: stimulus control, start and clearing commands, the neuron with its
// electrodes and the three oscilloscope screens.
class TFormVelmora : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFormVelmora(QWidget *parent = nullptr);
    ~TFormVelmora() override;

    // The help, anatomy and about windows that the window's commands show, each modally in its turn.
    void SetInformationWindows(QDialog *aide, QDialog *schema, QDialog *about);

    // Shows the window above every other window of the program, the only one that takes input; its run
    // ends when it is closed, which closed() tells. No event loop of its own: the call returns at once.
    void ShowModal();

    void FormActivate();
    void Effacer1Click();
    void Dmarrerlexprience1Click();
    void DrawGraphClick();
    void Quitter1Click();
    void Obtenirdelaide1Click();
    void lanatomiedelappareilolfactif1Click();
    void Aproposdecelogiciel1Click();
    void ScrollIntChange();
    void Augmenterlintensit1Click();
    void Diminuerlintensit1Click();
    void Ecran1MouseMove(int X, int Y);
    void ClearScreen(ScopeScreen *screen);
    void DrawTrace(ScopeScreen *screen, const TTrace &trace, int shift, int yRest);

signals:
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void SetProgress(int width);
    void ShowInformation(QDialog *window);
    void InformationWindowClosed();
    void AdaptToScreenReader(bool running);

    Ui::TFormVelmora *ui;
    QDialog *m_formAide = nullptr;
    QDialog *m_formSchema = nullptr;
    QDialog *m_formAbout = nullptr;
    // The control that had the keyboard when an information window took the window's place.
    QPointer<QWidget> m_focusBeforeInformation;
    bool m_activated = false;
    ScreensSpoken *m_spoken = nullptr;
};
