#include "windowsystem.h"

#include <QGuiApplication>
#include <QWidget>

#include <functional>

#if defined(Q_OS_LINUX)
#include "x11.h"

#include <cstdlib>
#include <cstring>

std::vector<xcb_atom_t> InternAtoms(xcb_connection_t *connection, std::initializer_list<const char *> names)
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

xcb_connection_t *X11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

void LeaveOutOfWindowLists(QWidget *window)
{
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return; // another platform: offscreen, Wayland
    const std::vector<xcb_atom_t> atoms =
        InternAtoms(connection, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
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
