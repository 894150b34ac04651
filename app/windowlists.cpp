#include "windowlists.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(Q_OS_LINUX)
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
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
} // namespace

void LeaveOutOfWindowLists(QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return; // another platform: offscreen, Wayland
    const std::vector<xcb_atom_t> atoms =
        internAtoms(connection, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    // Qt keeps the states a program set on a window that is not yet shown, and adds its own.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window->winId()), atoms[0], XCB_ATOM_ATOM,
                        32, 2, &atoms[1]);
    xcb_flush(connection);
}
#else
// Elsewhere the window system lists the program's windows its own way.
void LeaveOutOfWindowLists(QWidget *) {}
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
