/*
 * Leaves its controls unmade until SetUp runs, where setupUi must come before the lines that use
 * them.
 */
#include "formschema.h"
#include "ui_formschema.h"

#include "menubarstyle.h"
#include "pixelfonts.h"

TFormSchema::TFormSchema(QWidget *parent)
    : InformationWindow(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ui(new Ui::TFormSchema)
{
}

void TFormSchema::SetUp()
{
    ui->setupUi(this);
    ApplyPixelFontSizes(this);
    // setStyle takes no ownership, so the style is parented to the menu bar.
    ui->MainMenu1->setStyle(new MenuBarStyle(ui->MainMenu1));
    connect(ui->Quitter1, &QAction::triggered, this, &TFormSchema::Quitter1Click);
}

TFormSchema::~TFormSchema() { delete ui; }

void TFormSchema::Quitter1Click() { close(); }
