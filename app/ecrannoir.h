#pragma once

#include <QWidget>

class TFormVelmora;

namespace Ui {
class TEcranNoir;
}

// The black backdrop over the whole screen, behind every other window of the program. It is the
// program's main window: showing it runs the experiment window, whose closing closes it, and closing it
// ends the program.
class TEcranNoir : public QWidget
{
    Q_OBJECT

public:
    explicit TEcranNoir(QWidget *parent = nullptr);
    ~TEcranNoir() override;

    void setVisible(bool visible) override;

    // The experiment window that the backdrop runs, and destroys once it is closed.
    void SetExperimentWindow(TFormVelmora *form) { m_formVelmora = form; }

    void FormCreate();
    void FormActivate();
    void FormVelmoraClose();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void BringBackCurrentWindow();

    Ui::TEcranNoir *ui;
    TFormVelmora *m_formVelmora = nullptr;
    bool m_activated = false;
};
