#include "formaide.h"
#include "ui_formaide.h"

#include "menubarstyle.h"
#include "pixelfonts.h"

TFormAide::TFormAide(QWidget *parent)
    : InformationWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), ui(new Ui::TFormAide)
{
}

void TFormAide::SetUp()
{
    ui->setupUi(this);
    ApplyPixelFontSizes(this);
    ui->MainMenu1->setStyle(new MenuBarStyle(ui->MainMenu1));
    connect(ui->Quitter1, &QAction::triggered, this, &TFormAide::Quitter1Click);
}

TFormAide::~TFormAide() { delete ui; }

void TFormAide::Quitter1Click() { close(); }
