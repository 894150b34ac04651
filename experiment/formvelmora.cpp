#include "formvelmora.h"
#include "ui_formvelmora.h"

#include "accessiblecontrols.h"
#include "bringback.h"
#include "hints.h"
#include "menubarkeys.h"
#include "menubarstyle.h"
#include "screencentring.h"
#include "screenreader.h"
#include "screencanvas.h"
#include "screensspoken.h"
#include "spokenwords.h"
#include "windowlook.h"
#include "stimuluslevel.h"
#include "traces.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QDialog>

namespace {
constexpr bool KeypadEnterAlwaysStarts = VELMORA_KEYPAD_ENTER_ALWAYS_STARTS; // set by the build for the platform

const QColor clNavy(0, 0, 128);
const QColor clBlue(0, 0, 255);
const QColor clYellow(255, 255, 0);

// The 0 mV axis across a screen, starting outside its left edge.
void DrawAxis(ScreenCanvas &canvas)
{
    canvas.setPenColor(clBlue);
    canvas.moveTo(-10, canvas.height() / 2);
    canvas.lineTo(canvas.width(), canvas.height() / 2);
}
} // namespace

// A dialog of the backdrop's for the window manager: kept above it, and with it in front of the panels.
// The flags are given at construction: changed after the window is set up, they would make Qt polish
// every control over again.
TFormVelmora::TFormVelmora(QWidget *parent)
    : QMainWindow(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(new Ui::TFormVelmora)
{
    static const bool accessibleControls = (QAccessible::installFactory(AccessibleControl), true);
    Q_UNUSED(accessibleControls);
    ui->setupUi(this);
    ApplyLook(*ui);
    // The menu reached by Alt alone highlighted, and the bar's height, before the window takes that height.
    ui->MainMenu1->setStyle(new MenuBarStyle(ui->MainMenu1));
    adjustSize(); // the menu bar above the client area

    // The drawing command is in no menu; as an action of the window its key still works.
    addAction(ui->DrawGraph);
    // Alt+E opens the Ecran menu; the clear button keeps its underlined letter without taking the key.
    ui->ButEfface->setShortcut(QKeySequence());
    setAttribute(Qt::WA_AlwaysShowToolTips);
    new Hints(this);
    // F10 opens the first menu.
    new MenuBarKeys(ui->MainMenu1);
    ui->ScrollInt->setValueLabel(ui->LabelSti);
    ui->ShapeBV->setFrameWidth(ui->ShapeBarre->width());

    connect(ui->ButEfface, &QToolButton::clicked, this, &TFormVelmora::Effacer1Click);
    connect(ui->Effacer1, &QAction::triggered, this, &TFormVelmora::Effacer1Click);
    connect(ui->Dmarrerlexprience1, &QAction::triggered, this, &TFormVelmora::Dmarrerlexprience1Click);
    connect(ui->DrawGraph, &QAction::triggered, this, &TFormVelmora::DrawGraphClick);
    connect(ui->Augmenterlintensit1, &QAction::triggered, this, &TFormVelmora::Augmenterlintensit1Click);
    connect(ui->Diminuerlintensit1, &QAction::triggered, this, &TFormVelmora::Diminuerlintensit1Click);
    connect(ui->Quitter1, &QAction::triggered, this, &TFormVelmora::Quitter1Click);
    connect(ui->SpeedButton3, &QToolButton::clicked, this, &TFormVelmora::Obtenirdelaide1Click);
    connect(ui->Obtenirdelaide1, &QAction::triggered, this, &TFormVelmora::Obtenirdelaide1Click);
    connect(ui->lanatomiedelappareilolfactif1, &QAction::triggered, this,
            &TFormVelmora::lanatomiedelappareilolfactif1Click);
    connect(ui->Aproposdecelogiciel1, &QAction::triggered, this, &TFormVelmora::Aproposdecelogiciel1Click);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormVelmora::Dmarrerlexprience1Click);
    connect(ui->ButQuit, &QToolButton::clicked, this, &TFormVelmora::Quitter1Click);
    connect(ui->ScrollInt, &QScrollBar::valueChanged, this, &TFormVelmora::ScrollIntChange);
    for (ScopeScreen *screen : {ui->Ecran1, ui->Ecran2, ui->Ecran3})
        connect(screen, &ScopeScreen::mouseMoved, this, &TFormVelmora::Ecran1MouseMove);

    m_spoken = new ScreensSpoken({ui->Ecran1, ui->Ecran2, ui->Ecran3}, ui->centralwidget);
    // While a screen reader runs, Tab goes on from the check box to the screens: see AdaptToScreenReader.
    setTabOrder(ui->Checkefface, ui->Ecran1);
    setTabOrder(ui->Ecran1, ui->Ecran2);
    setTabOrder(ui->Ecran2, ui->Ecran3);
    new ScreenReaderWatch(this, [this](bool running) { AdaptToScreenReader(running); });

    KeepCentredOnScreen(this);
}

// Enter is both the main Return key and the keypad's Enter, but a screen reader's commands live on the
// keypad: Orca's "where am I" is the keypad's Enter, and a shortcut would take the key before Orca hears
// it. Where the two keys are one key to programs (Windows), or where the screen reader has its keys before
// the program does (a browser's page), both start a run as ever. The screens, which hold no control, take
// the keyboard only for a screen reader to read them.
void TFormVelmora::AdaptToScreenReader(bool running)
{
    QList<QKeySequence> startKeys{QKeySequence(Qt::Key_Return)};
    if (!running || KeypadEnterAlwaysStarts)
        startKeys.append(QKeySequence(Qt::Key_Enter));
    ui->Dmarrerlexprience1->setShortcuts(startKeys);
    for (ScopeScreen *screen : {ui->Ecran1, ui->Ecran2, ui->Ecran3}) {
        if (!running && screen->hasFocus())
            ui->ScrollInt->setFocus();
        screen->setFocusPolicy(running ? Qt::TabFocus : Qt::NoFocus);
    }
}

TFormVelmora::~TFormVelmora() { delete ui; }

void TFormVelmora::SetInformationWindows(QDialog *aide, QDialog *schema, QDialog *about)
{
    m_formAide = aide;
    m_formSchema = schema;
    m_formAbout = about;
    for (QDialog *window : {aide, schema, about}) {
        window->setWindowModality(Qt::ApplicationModal);
        connect(window, &QDialog::finished, this, &TFormVelmora::InformationWindowClosed);
    }
}

void TFormVelmora::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    show();
    ActivateShownWindow(this);
}

void TFormVelmora::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The window gets the focus from none of the program's windows only when it first appears; coming
    // back from an information window returns the focus to it without a new activation.
    if (!m_activated) {
        m_activated = true;
        // The scroll bar holds the focus when the window first appears, once its controls are visible: a
        // browser's Qt activates the window before, and gives the focus to another control then.
        ui->ScrollInt->setFocus();
        FormActivate();
    }
}

void TFormVelmora::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}

void TFormVelmora::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    BringBackIfMinimised(this, event);
}

// The screens are blank when the window first shows: their clearing is no news to announce.
void TFormVelmora::FormActivate()
{
    Effacer1Click();
    m_spoken->keepSilent();
}

void TFormVelmora::Effacer1Click()
{
    ClearScreen(ui->Ecran1);
    ClearScreen(ui->Ecran2);
    ClearScreen(ui->Ecran3);
    m_spoken->announceClearing();
}

void TFormVelmora::ClearScreen(ScopeScreen *screen)
{
    ScreenCanvas canvas(*screen);
    canvas.setBrushColor(clNavy);
    canvas.fillRect(0, 0, canvas.width(), canvas.height());
    DrawAxis(canvas);
    m_spoken->cleared(screen);
}

void TFormVelmora::Dmarrerlexprience1Click()
{
    SetProgress(0);
    if (ui->Checkefface->isChecked())
        Effacer1Click();
    DrawGraphClick();
}

void TFormVelmora::DrawGraphClick()
{
    const int wb = ui->ShapeBarre->width();
    SetProgress(wb / 5);
    const TTraceSet traces = ComputeTraces(StimulusLevel);
    SetProgress(wb / 4);
    const int yRest = ui->Ecran1->height() * 170 / 200;
    DrawTrace(ui->Ecran1, traces.Voie1, 0, yRest);
    SetProgress(wb / 2);
    {
        ScreenCanvas canvas(*ui->Ecran2);
        DrawAxis(canvas);
    }
    DrawTrace(ui->Ecran2, traces.Voie2, 13, yRest);
    SetProgress(wb * 3 / 4);
    {
        ScreenCanvas canvas(*ui->Ecran3);
        DrawAxis(canvas);
    }
    DrawTrace(ui->Ecran3, traces.Voie3, 20, yRest);
    SetProgress(wb);
    m_spoken->recorded(ui->Ecran1, StimulusLevel, traces.Voie1);
    m_spoken->recorded(ui->Ecran2, StimulusLevel, traces.Voie2);
    m_spoken->recorded(ui->Ecran3, StimulusLevel, traces.Voie3);
    m_spoken->announceRunEnd(StimulusLevel);
}

void TFormVelmora::DrawTrace(ScopeScreen *screen, const TTrace &trace, int shift, int yRest)
{
    ScreenCanvas canvas(*screen);
    const int w = canvas.width();
    const int h = canvas.height();
    canvas.setPenColor(clYellow);
    canvas.moveTo(-20, yRest);
    for (int i = TTrace::First; i <= TTrace::Last; ++i)
        canvas.lineTo(w * i / 1000 + shift, (-trace[i]) * h / 200 + h / 2);
}

// The bar lies under a transparent frame of the same place and size: repainting the frame repaints the
// bar and what it no longer covers, at once, even at width 0.
void TFormVelmora::SetProgress(int width)
{
    ui->ShapeBV->setProgress(width);
    ui->ShapeBarre->repaint();
}

void TFormVelmora::Quitter1Click() { close(); }

void TFormVelmora::ScrollIntChange()
{
    StimulusLevel = ui->ScrollInt->value();
    // Named before its text changes, so that screen readers are told the new words once.
    ui->LabelSti->setAccessibleName(Spoken(ui->ScrollInt->value(), Unit::MicromolesPerLitre));
    ui->LabelSti->setText(QString::number(ui->ScrollInt->value()) + " µmol/l");
}

void TFormVelmora::Augmenterlintensit1Click()
{
    if (ui->ScrollInt->value() < ui->ScrollInt->maximum())
        ui->ScrollInt->setValue(ui->ScrollInt->value() + 1);
    ScrollIntChange();
}

void TFormVelmora::Diminuerlintensit1Click()
{
    if (ui->ScrollInt->value() > ui->ScrollInt->minimum())
        ui->ScrollInt->setValue(ui->ScrollInt->value() - 1);
    ScrollIntChange();
}

// The readout works in the scale of the screens, the same for all three: 100 ms across, +100 mV at the
// top to -100 mV at the bottom. It keeps the 13- and 20-pixel shifts of channels 2 and 3.
void TFormVelmora::Ecran1MouseMove(int X, int Y)
{
    const int w = ui->Ecran1->width();
    const int h = ui->Ecran1->height();
    const int time = X * 100 / w;
    const int voltage = 100 - (Y * 200 / h);
    ui->LabelTemps->setAccessibleName("Temps : " + Spoken(time, Unit::Milliseconds));
    ui->LabelTemps->setText("t = " + QString::number(time) + " ms");
    ui->LabelTension->setAccessibleName("Tension : " + Spoken(voltage, Unit::Millivolts));
    ui->LabelTension->setText("U = " + QString::number(voltage) + " mV");
}

void TFormVelmora::Obtenirdelaide1Click() { ShowInformation(m_formAide); }

void TFormVelmora::lanatomiedelappareilolfactif1Click() { ShowInformation(m_formSchema); }

void TFormVelmora::Aproposdecelogiciel1Click() { ShowInformation(m_formAbout); }

// The window steps aside while an information window runs modally; its own modal run goes on
// underneath, and it comes back as it was once that window has closed.
void TFormVelmora::ShowInformation(QDialog *window)
{
    if (!window)
        return;
    m_focusBeforeInformation = focusWidget();
    hide();
    window->show();
    // Shown again, a window gets the keyboard only when asked: a browser's windows are Qt's own.
    ActivateShownWindow(window);
}

void TFormVelmora::InformationWindowClosed()
{
    show();
    // Back as it was, the keyboard on the control that had it: a browser's Qt 6.8 loses it meanwhile.
    if (m_focusBeforeInformation)
        m_focusBeforeInformation->setFocus();
    ActivateShownWindow(this);
}
