#include "formabout.h"
#include "ui_formabout.h"

#include "pictureicon.h"
#include "pixelfonts.h"

#include <QKeyEvent>

TFormAbout::TFormAbout(QWidget *parent)
    : InformationWindow(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(new Ui::TFormAbout)
{
}

void TFormAbout::SetUp()
{
    ui->setupUi(this);
    ui->BitBtn1->setIcon(PictureIcon("tick"));
    ApplyPixelFontSizes(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormAbout::BitBtn1Click);
}

TFormAbout::~TFormAbout() { delete ui; }

void TFormAbout::BitBtn1Click() { accept(); }

// A dialog closes on Escape; this one has no key of its own for that.
void TFormAbout::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel))
        event->accept();
    else
        InformationWindow::keyPressEvent(event);
}
