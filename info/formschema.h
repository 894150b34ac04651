#pragma once

#include "informationwindow.h"

namespace Ui {
class TFormSchema;
}

// The labelled diagram of the olfactory apparatus, without a frame, above the program's other windows.
class TFormSchema : public InformationWindow
{
    Q_OBJECT

public:
    explicit TFormSchema(QWidget *parent = nullptr);
    ~TFormSchema() override;

    void Quitter1Click();

protected:
    void SetUp() override;

private:
    Ui::TFormSchema *ui;
};
