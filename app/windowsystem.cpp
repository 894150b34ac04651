#include "windowsystem.h"

#include <QGuiApplication>
#include <QWidget>

#include <functional>

#if defined(Q_OS_LINUX)
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QTimer>
#include <xcb/present.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {
// The atoms of those names, asked for together: one round trip to the X server.
std::vector<xcb_atom_t> internAtoms(xcb_connection_t *connection, std::initializer_list<const char *> names)
{
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const char *name : names)
        cookies.push_back(xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name));
    std::vector<xcb_atom_t> atoms;
    for (xcb_intern_atom_cookie_t cookie : cookies) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        atoms.push_back(reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE));
        std::free(reply);
    }
    return atoms;
}

// The program's connection to its X server; none on another platform (offscreen, Wayland).
xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Counts the frames of a window that the compositor draws: XWayland counts a window's frames by the
// compositor's frame callbacks, and tells them through the Present extension. Deletes itself once done.
class CompositorFrames : public QObject, public QAbstractNativeEventFilter
{
public:
    CompositorFrames(xcb_connection_t *connection, uint8_t presentOpcode, xcb_window_t window, int frames,
                     std::function<void()> then)
        : m_connection(connection), m_window(window), m_left(frames), m_then(std::move(then)),
          m_opcode(presentOpcode), m_eventId(xcb_generate_id(connection))
    {
        qApp->installNativeEventFilter(this);
        xcb_present_select_input(connection, m_eventId, window, XCB_PRESENT_EVENT_MASK_COMPLETE_NOTIFY);
        askForNextFrame();
        // Should the compositor draw nothing (a locked screen), the program goes on all the same.
        QTimer::singleShot(1000, this, &CompositorFrames::finish);
    }

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        auto *event = static_cast<xcb_generic_event_t *>(message);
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
    xcb_window_t m_window;
    int m_left;
    std::function<void()> m_then;
    uint8_t m_opcode;
    uint32_t m_eventId;
};
} // namespace

void AfterCompositorFrames(QWidget *window, std::function<void()> then)
{
    xcb_connection_t *connection = x11Connection();
    // X11 through XWayland, on a Wayland desktop: the desktop's own display is set beside the X one.
    const bool throughXWayland = connection && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const xcb_query_extension_reply_t *present =
        throughXWayland ? xcb_get_extension_data(connection, &xcb_present_id) : nullptr;
    if (!present || !present->present) {
        then();
        return;
    }
    // Three: the first may come from XWayland's own clock, before the compositor has the window at all.
    const auto xWindow = xcb_window_t(window->winId());
    new CompositorFrames(connection, present->major_opcode, xWindow, 3, std::move(then));
}

void LeaveOutOfWindowLists(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return; // another platform: offscreen, Wayland
    const std::vector<xcb_atom_t> atoms =
        internAtoms(connection, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    // Qt keeps the states a program set on a window that is not yet shown, and adds its own.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window->winId()), atoms[0], XCB_ATOM_ATOM,
                        32, 2, &atoms[1]);
    xcb_flush(connection);
}
#elif defined(Q_OS_WIN)
#include "bringback.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <windows.h>

#include <string>

namespace {
const wchar_t entryClass[] = L"VelmoraProgramEntry";

// The window up now, which runs modally: the experiment window, or the information window above it.
QWidget *currentWindow() { return QApplication::activeModalWidget(); }

// The entry takes the task bar's and Alt+Tab's commands for the whole program and hands them to the window
// up: activated, it brings that window back; closed, it closes that window, as the window's own close box.
LRESULT CALLBACK entryProcedure(HWND entry, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!qApp) // the program ends
        return DefWindowProcW(entry, message, wParam, lParam);
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    if (QWidget *current = currentWindow())
                        BringBack(current);
                },
                Qt::QueuedConnection);
        return 0;
    case WM_CLOSE:
        QMetaObject::invokeMethod(
            qApp,
            [] {
                if (QWidget *current = currentWindow())
                    current->close();
            },
            Qt::QueuedConnection);
        return 0; // the entry lives as long as the program
    default:
        return DefWindowProcW(entry, message, wParam, lParam);
    }
}

// The size is the system's, in device pixels for the display's setting: the rendering of that size.
HICON iconOf(int size)
{
    return QApplication::windowIcon().pixmap(QSize(size, size), 1).toImage().toHICON();
}

// The program's one entry in the task bar and in Alt+Tab, with its name and icon. Windows lists visible
// windows only: the entry is a window of no size, which shows nothing.
void createProgramEntry()
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = entryProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = iconOf(GetSystemMetrics(SM_CXICON));
    windowClass.hIconSm = iconOf(GetSystemMetrics(SM_CXSMICON));
    windowClass.lpszClassName = entryClass;
    RegisterClassExW(&windowClass);
    const std::wstring name = QApplication::applicationName().toStdWString();
    HWND entry = CreateWindowExW(
        WS_EX_APPWINDOW, entryClass, name.c_str(), WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    SendMessageW(entry, WM_SETICON, ICON_BIG, LPARAM(windowClass.hIcon));
    SendMessageW(entry, WM_SETICON, ICON_SMALL, LPARAM(windowClass.hIconSm));
    ShowWindow(entry, SW_SHOWNA);
}
} // namespace

// The backdrop, a tool window, is listed nowhere; the windows it owns, the experiment and information
// windows, are not listed either: the program's entry stands for them all, named after the program.
void LeaveOutOfWindowLists(QWidget *window)
{
    HWND backdrop = HWND(window->winId());
    SetWindowLongPtrW(backdrop, GWL_EXSTYLE, GetWindowLongPtrW(backdrop, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    createProgramEntry(); // for the process's lifetime: Windows takes it down with the program
}
#else
// Elsewhere the window system lists the program's windows its own way.
void LeaveOutOfWindowLists(QWidget *) {}
#endif

#if !defined(Q_OS_LINUX)
// Elsewhere a window is on the screen as it is shown.
void AfterCompositorFrames(QWidget *, std::function<void()> then) { then(); }
#endif

#if defined(Q_OS_WASM)
#include <QTimer>

#include <emscripten.h>

void EndWhenLastWindowCloses()
{
    // Once the closing is over, from the browser's own event loop, which expects a program's end there.
    QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, qGuiApp,
                     [] { QTimer::singleShot(0, [] { emscripten_force_exit(0); }); });
}
#else
void EndWhenLastWindowCloses() {}
#endif

#if defined(Q_OS_LINUX)
const char *const *PreferredPlatformArguments()
{
    static const char *const none[] = {nullptr};
    // With no X display Qt's own choice stands (Wayland, where qt6-wayland is installed); an X display that
    // does not answer falls back to Wayland too.
    static const char *const x11First[] = {"-platform", "xcb;wayland", nullptr};
    const bool chosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    return chosen || qEnvironmentVariableIsEmpty("DISPLAY") ? none : x11First;
}
#else
// Elsewhere Qt has one platform.
const char *const *PreferredPlatformArguments()
{
    static const char *const none[] = {nullptr};
    return none;
}
#endif
