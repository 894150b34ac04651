#pragma once

#include "informationwindow.h"

namespace Ui {
class TFormAbout;
}

// The about box: the program's name, its date, who made it and who paid for it. Closes with OK only.
class TFormAbout : public InformationWindow
{
    Q_OBJECT

public:
    explicit TFormAbout(QWidget *parent = nullptr);
    ~TFormAbout() override;

    void BitBtn1Click();

protected:
    void SetUp() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Ui::TFormAbout *ui;
};
