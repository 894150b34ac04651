#pragma once

#include <QDialog>

// A window of information shown modally over the backdrop, centred on the screen every time it shows.
// It never stays minimised: behind it there is only the black backdrop, and nothing to bring it back.
// Its window flags are given at construction: changed after the window is set up, they would make Qt polish
// every control over again.
class InformationWindow : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
};
