#include "formaide.h"
#include "ui_formaide.h"

#include "menubarstyle.h"
#include "pictureicon.h"
#include "pixelfonts.h"
#include "screenreader.h"

// A fixed-size dialog with its title and the close box only; on Windows a single fixed border (the
// fixed-size hint), which the window systems without such a border ignore.
TFormAide::TFormAide(QWidget *parent)
    : InformationWindow(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , ui(new Ui::TFormAide)
{
}

void TFormAide::SetUp()
{
    ui->setupUi(this);
    ui->Quitter1->setIcon(PictureIcon("door"));
    ApplyPixelFontSizes(this);
    ui->MainMenu1->setStyle(new MenuBarStyle(ui->MainMenu1));
    connect(ui->Quitter1, &QAction::triggered, this, &TFormAide::Quitter1Click);
    // A caret in the read-only text for a screen reader to read it line by line, as read-only text boxes
    // have on Windows; no caret blinks in it for the others. Where a screen reader may go unseen the caret
    // is there and not drawn: the text fits its box, so nothing moves as the arrows walk it.
    const Qt::TextInteractionFlags reading = ui->Memo1->textInteractionFlags();
    new ScreenReaderWatch(this, [this, reading](bool running) {
        ui->Memo1->setTextInteractionFlags(running ? reading | Qt::TextSelectableByKeyboard : reading);
    });
    if (ScreenReaderMayGoUnseen())
        ui->Memo1->setCursorWidth(0);
}

TFormAide::~TFormAide() { delete ui; }

void TFormAide::Quitter1Click() { close(); }
