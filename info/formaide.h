#pragma once

#include "informationwindow.h"

namespace Ui {
class TFormAide;
}

// The help text, read-only, with a single menu command to close it.
class TFormAide : public InformationWindow
{
    Q_OBJECT

public:
    explicit TFormAide(QWidget *parent = nullptr);
    ~TFormAide() override;

    void Quitter1Click();

protected:
    void SetUp() override;

private:
    Ui::TFormAide *ui;
};
