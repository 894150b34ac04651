#include "screencentring.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {
class ScreenCentring : public QObject
{
public:
    explicit ScreenCentring(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            // Placed before it is mapped, with the frame it had last time or none; and watched as it is
            // exposed, by when a window manager has framed it.
            if (QWindow *handle = m_window->windowHandle(); handle && handle != m_handle) {
                handle->installEventFilter(this);
                m_handle = handle;
            }
            // Centred again whenever the screen changes size: a new resolution, a browser's window resized.
            if (QScreen *screen = m_window->screen(); screen != m_screen) {
                if (m_screen)
                    disconnect(m_screen, nullptr, this, nullptr);
                connect(screen, &QScreen::geometryChanged, this, [this] {
                    if (m_window->isVisible())
                        centre();
                });
                m_screen = screen;
            }
            m_framed = false;
            centre();
        } else if ((watched == m_handle && event->type() == QEvent::Expose) ||
                   (watched == m_window && event->type() == QEvent::Resize)) {
            m_resized |= event->type() == QEvent::Resize;
            // Once the event is through: the widget learns its new size after its window does.
            if (!m_pending) {
                m_pending = true;
                QMetaObject::invokeMethod(this, [this] {
                    m_pending = false;
                    const bool resized = std::exchange(m_resized, false);
                    // Exposed again in the frame it was placed with (uncovered, repainted), the window
                    // stays where it is: the student may have moved it by its title bar.
                    if (m_window->isVisible() && (resized || !m_framed || toldFrame() != m_frame))
                        centre();
                }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    // The frame as the window system tells it while the window is on the screen: the widget's own idea
    // of it is updated only when the window moves or changes size. A window manager framing the window
    // may for a moment report a frame smaller than the window: the last one holds until it has done.
    // Before the window is mapped again, the frame it had is the best guess.
    QMargins toldFrame() const
    {
        if (m_handle && m_handle->isExposed()) {
            const QMargins told = m_handle->frameMargins();
            if (told.left() >= 0 && told.top() >= 0 && told.right() >= 0 && told.bottom() >= 0)
                return told;
        }
        return m_frame;
    }

    void centre()
    {
        m_frame = toldFrame();
        m_framed = m_handle && m_handle->isExposed();
        const QMargins frame = m_frame;
        const QRect window = m_window->geometry();
        const QSize size = window.size().grownBy(frame);
        const QRect screen = m_window->screen()->geometry();
        const QPoint place(screen.x() + (screen.width() - size.width()) / 2 + frame.left(),
                           screen.y() + (screen.height() - size.height()) / 2 + frame.top());
        // move() takes the frame's place, by the widget's idea of the frame.
        if (place != window.topLeft())
            m_window->move(place - (window.topLeft() - m_window->frameGeometry().topLeft()));
    }

    QWidget *m_window;
    QPointer<QWindow> m_handle;
    QPointer<QScreen> m_screen;
    QMargins m_frame;
    bool m_framed = false; // placed with the frame the window system tells since the window showed
    bool m_pending = false;
    bool m_resized = false;
};
} // namespace

void KeepCentredOnScreen(QWidget *window) { new ScreenCentring(window); }
