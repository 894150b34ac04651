// AfterCompositorFrames on Linux, where the program may run on X11 through XWayland (see windowsystem.h).

#include "windowsystem.h"
#include "x11.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <xcb/present.h>

#include <cstdlib>
#include <functional>
#include <utility>

namespace {
// Counts the frames of a window that the compositor draws: XWayland counts a window's frames by the
// compositor's frame callbacks, and tells them through the Present extension. Frames are counted once the
// compositor has activated the window, as it says on the root window (_NET_ACTIVE_WINDOW), which it does once
// it has mapped it: before then XWayland counts frames on its own clock, and the X server may have given the
// window the keyboard already, on its own, as the window under the pointer. The property may still name the
// window's id from an earlier program, which had the same: only its change counts. Deletes itself once done.
class CompositorFrames : public QObject, public QAbstractNativeEventFilter
{
public:
    CompositorFrames(xcb_connection_t *connection, uint8_t presentOpcode, QWidget *window, int frames,
                     std::function<void()> then)
        : m_connection(connection), m_widget(window), m_window(xcb_window_t(window->winId())),
          m_root(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root), m_left(frames),
          m_then(std::move(then)), m_opcode(presentOpcode), m_eventId(xcb_generate_id(connection)),
          m_activeWindow(InternAtoms(connection, {"_NET_ACTIVE_WINDOW"})[0])
    {
        qApp->installNativeEventFilter(this);
        xcb_present_select_input(connection, m_eventId, m_window, XCB_PRESENT_EVENT_MASK_COMPLETE_NOTIFY);
        watchRootProperties();
        // Should the compositor draw nothing (a locked screen), the program goes on all the same.
        QTimer::singleShot(1000, this, &CompositorFrames::finish);
    }

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        auto *event = static_cast<xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            auto *property = reinterpret_cast<xcb_property_notify_event_t *>(event);
            if (!m_started && property->window == m_root && property->atom == m_activeWindow && activated())
                start();
            return false; // Qt follows the root window's properties too
        }
        if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
            return false;
        auto *complete = reinterpret_cast<xcb_present_complete_notify_event_t *>(event);
        if (complete->extension != m_opcode || complete->event_type != XCB_PRESENT_EVENT_COMPLETE_NOTIFY
            || complete->event != m_eventId)
            return false;
        if (--m_left > 0)
            askForNextFrame();
        else
            QMetaObject::invokeMethod(this, &CompositorFrames::finish, Qt::QueuedConnection);
        return true;
    }

private:
    // The root window's property changes come to this connection too, whatever Qt asked for already.
    void watchRootProperties()
    {
        xcb_get_window_attributes_reply_t *attributes =
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, m_root), nullptr);
        const uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
        std::free(attributes);
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    }

    bool activated()
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_root, m_activeWindow, XCB_ATOM_WINDOW, 0, 1), nullptr);
        const bool active = reply && xcb_get_property_value_length(reply) == sizeof(xcb_window_t)
                            && *static_cast<xcb_window_t *>(xcb_get_property_value(reply)) == m_window;
        std::free(reply);
        return active;
    }

    // The window is painted once more then, so that the frames counted include the compositor's taking its
    // next picture after the one it was mapped with (weston raises a full-screen window with that one).
    void start()
    {
        m_started = true;
        m_widget->repaint();
        askForNextFrame();
    }

    void askForNextFrame()
    {
        xcb_present_notify_msc(m_connection, m_window, 0, 0, 1, 0); // the next frame after this one
        xcb_flush(m_connection);
    }

    void finish()
    {
        if (!m_then)
            return;
        xcb_present_select_input(m_connection, m_eventId, m_window, 0);
        xcb_flush(m_connection);
        qApp->removeNativeEventFilter(this);
        std::exchange(m_then, nullptr)();
        deleteLater();
    }

    xcb_connection_t *m_connection;
    QWidget *m_widget;
    xcb_window_t m_window;
    xcb_window_t m_root;
    int m_left;
    std::function<void()> m_then;
    uint8_t m_opcode;
    uint32_t m_eventId;
    xcb_atom_t m_activeWindow;
    bool m_started = false;
};
} // namespace

void AfterCompositorFrames(QWidget *window, std::function<void()> then)
{
    xcb_connection_t *connection = X11Connection();
    // X11 through XWayland, on a Wayland desktop: the desktop's own display is set beside the X one.
    const bool throughXWayland = connection && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const xcb_query_extension_reply_t *present =
        throughXWayland ? xcb_get_extension_data(connection, &xcb_present_id) : nullptr;
    if (!present || !present->present) {
        then();
        return;
    }
    // Three: XWayland may still count one on its own clock, while no picture of the window is on its way.
    new CompositorFrames(connection, present->major_opcode, window, 3, std::move(then));
}
