#include "formschema.h"
#include "ui_formschema.h"

TFormSchema::TFormSchema(QWidget *parent)
    : InformationWindow(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ui(new Ui::TFormSchema)
{
    ui->setupUi(this);
    connect(ui->Quitter1, &QAction::triggered, this, &TFormSchema::Quitter1Click);
}

TFormSchema::~TFormSchema() { delete ui; }

void TFormSchema::Quitter1Click() { close(); }

// The diagram is the largest picture of the program and most lessons never open it: it is loaded when
// the window first shows rather than with the other windows at start-up.
void TFormSchema::showEvent(QShowEvent *event)
{
    if (ui->Image1->pixmap().isNull())
        ui->Image1->setPixmap(QPixmap(":/pictures/anatomy.png"));
    InformationWindow::showEvent(event);
}
