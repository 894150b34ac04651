#pragma once

#include <QDialog>

// A window of information shown modally over the backdrop, centred on the screen every time it shows.
class InformationWindow : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

protected:
    void showEvent(QShowEvent *event) override;
};
