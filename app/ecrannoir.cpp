#include "ecrannoir.h"
#include "ui_ecrannoir.h"

#include "bringback.h"
#include "formvelmora.h"
#include "windowsystem.h"

#include <QApplication>
#include <QScreen>

TEcranNoir::TEcranNoir(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), ui(new Ui::TEcranNoir)
{
    ui->setupUi(this);
    FormCreate();
    // The program is listed once, as "Velmora"; never by the backdrop.
    LeaveOutOfWindowLists(this);
}

TEcranNoir::~TEcranNoir() { delete ui; }

// Sized to the whole screen here: without a window manager nobody makes it full screen.
void TEcranNoir::FormCreate() { setGeometry(screen()->geometry()); }

// The experiment window is run once the backdrop is shown, not from inside its showing (its show event
// comes before its window is mapped), and before the event loop starts, so that the first frame a browser
// draws holds both windows; through XWayland, once the compositor has activated the backdrop and drawn it.
void TEcranNoir::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (visible && !OnWayland() && !m_activated) {
        m_activated = true;
        AfterCompositorFrames(this, [this] { FormActivate(); });
    }
}

// On Wayland a compositor maps a window with its first picture: the experiment window is run once the
// backdrop's is on its way, so that a compositor that keeps full-screen windows in a layer of their own
// (weston) has made the backdrop full screen before the experiment window maps above it.
void TEcranNoir::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (OnWayland() && !m_activated) {
        m_activated = true;
        // Not from inside the painting.
        QMetaObject::invokeMethod(this, &TEcranNoir::FormActivate, Qt::QueuedConnection);
    }
}

void TEcranNoir::FormActivate()
{
    if (!m_formVelmora) {
        close();
        return;
    }
    // Queued: the experiment window is destroyed once its closing is over, not from inside it.
    connect(m_formVelmora, &TFormVelmora::closed, this, &TEcranNoir::FormVelmoraClose, Qt::QueuedConnection);
    m_formVelmora->ShowModal();
}

void TEcranNoir::FormVelmoraClose()
{
    delete m_formVelmora;
    m_formVelmora = nullptr;
    close();
}

// The backdrop never takes the student's input (the running window is modal): activated by a window
// manager, from a task bar or Alt+Tab, it brings back the running window, should one have hidden it.
bool TEcranNoir::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        QMetaObject::invokeMethod(this, &TEcranNoir::BringBackCurrentWindow, Qt::QueuedConnection);
    return QWidget::event(event);
}

void TEcranNoir::BringBackCurrentWindow()
{
    QWidget *current = QApplication::activeModalWidget();
    if (current && current != this)
        BringBack(current);
}
