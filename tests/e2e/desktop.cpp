#include "desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <memory>

namespace {
// The experiment window's client area; its menu bar lies above it.
const QSize clientSize(640, 394);

QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Where a window lies on the screen, by xwininfo: xdotool's place for a window that a window manager has
// framed is off by the window's place in its frame.
QRect geometryOf(const QString &window)
{
    QMap<QString, int> values;
    for (const QString &line : run("xwininfo", {"-id", window}).split('\n'))
        values[line.section(':', 0, 0).trimmed()] = line.section(':', 1).trimmed().toInt();
    return QRect(values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"],
                 values["Height"]);
}

// The largest mapped window of that title. A hint shown over the window bears the program's name too,
// and on Windows the program's task-bar entry is a window of no size, which Wine maps as one pixel.
QString windowId(const QString &title)
{
    const QString found = Desktop::xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"});
    QString largest;
    qint64 largestArea = 1;
    for (const QString &window : found.split('\n', Qt::SkipEmptyParts)) {
        const QSize size = geometryOf(window).size();
        const qint64 area = qint64(size.width()) * size.height();
        if (area > largestArea) {
            largest = window;
            largestArea = area;
        }
    }
    return largest;
}

template <typename T> using Reply = std::unique_ptr<T, decltype(&free)>;

// Whether nothing lies over the window: no window higher among the screen's top-level windows (a window
// manager's frames among them) overlaps it. The program's menus and hints bypass the window manager
// (override-redirect) and are left out: they show over the window they belong to.
bool onTop(xcb_window_t window)
{
    xcb_connection_t *x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    auto tree = [x](xcb_window_t of) {
        return Reply<xcb_query_tree_reply_t>(xcb_query_tree_reply(x, xcb_query_tree(x, of), nullptr), free);
    };
    auto rect = [x](xcb_window_t of) {
        Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(x, xcb_get_geometry(x, of), nullptr), free);
        return g ? QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width) : QRect();
    };
    Reply<xcb_query_tree_reply_t> up = tree(window);
    for (; up && up->parent != up->root; up = tree(window))
        window = up->parent;
    if (!up)
        return false;
    const Reply<xcb_query_tree_reply_t> topLevels = tree(up->root); // from the bottom of the stacking up
    if (!topLevels)
        return false;
    const xcb_window_t *first = xcb_query_tree_children(topLevels.get());
    const xcb_window_t *end = first + xcb_query_tree_children_length(topLevels.get());
    const xcb_window_t *at = std::find(first, end, window);
    const QRect area = rect(window);
    return at != end && std::none_of(at + 1, end, [&](xcb_window_t above) {
        const Reply<xcb_get_window_attributes_reply_t> a(
            xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, above), nullptr), free);
        return a && a->map_state == XCB_MAP_STATE_VIEWABLE && a->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT &&
               !a->override_redirect && rect(above).intersects(area);
    });
}

// Whether the screen shows something there: a window left under the black backdrop, or not painted yet,
// leaves the backdrop's black.
bool drawnOnScreen(const QRect &area)
{
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    qint64 blackPixels = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        blackPixels += std::count(line, line + shot.width(), qRgb(0, 0, 0));
    }
    return !shot.isNull() && 2 * blackPixels < qint64(shot.width()) * shot.height();
}
} // namespace

Desktop::~Desktop()
{
    // A failed test ends here, with the program still on the screen: what it showed is kept.
    if (QTest::currentTestFailed()) {
        QString name = QCoreApplication::applicationName() + '-' + QTest::currentTestFunction();
        if (QTest::currentDataTag())
            name += '-' + QString::fromUtf8(QTest::currentDataTag());
        QProcess::execute(VELMORA_SAVE_FAILURE, {name});
    }
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
}

QString Desktop::xdotool(const QStringList &arguments) { return run("xdotool", arguments).trimmed(); }

bool Desktop::windowMapped(const QString &title) { return !windowId(title).isEmpty(); }

bool Desktop::windowShown(const QString &title)
{
    const QString window = windowId(title);
    return !window.isEmpty() && onTop(window.toUInt()) && drawnOnScreen(geometryOf(window));
}

QRect Desktop::windowRect(const QString &title)
{
    const QString window = windowId(title);
    return window.isEmpty() ? QRect() : geometryOf(window);
}

QRect Desktop::frameRect(const QString &title)
{
    const QString window = windowId(title);
    if (window.isEmpty())
        return {};
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom", when a window manager frames the window.
    const QStringList extents =
        run("xprop", {"-id", window, "_NET_FRAME_EXTENTS"}).section('=', 1).split(',');
    const QRect rect = geometryOf(window);
    if (extents.size() != 4)
        return rect;
    return rect.adjusted(-extents[0].toInt(), -extents[2].toInt(), extents[1].toInt(), extents[3].toInt());
}

QList<QImage> Desktop::windowIcons(const QString &title)
{
    const QString window = windowId(title);
    if (window.isEmpty())
        return {};
    // "_NET_WM_ICON = width, height, its pixels as ARGB, row by row, width, height, … of the next".
    const QStringList arguments = {"-id", window, "-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"};
    const QStringList values = run("xprop", arguments).section('=', 1).split(',', Qt::SkipEmptyParts);
    QList<QImage> icons;
    for (qsizetype at = 0; at + 2 <= values.size();) {
        const int width = values[at].trimmed().toInt();
        const int height = values[at + 1].trimmed().toInt();
        at += 2;
        if (width <= 0 || height <= 0 || at + qsizetype(width) * height > values.size())
            break;
        QImage icon(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                icon.setPixel(x, y, values[at++].trimmed().toUInt());
        icons.append(icon);
    }
    return icons;
}

bool Desktop::windowManagerRunning()
{
    return run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
}

bool Desktop::start(qreal scale)
{
    m_scale = scale;
    // Where the display's setting scales the program (Windows', E2E_SYSTEM_SCALE), Qt is left to follow it.
    if (scale != 1 && !qEnvironmentVariableIsSet("E2E_SYSTEM_SCALE")) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_SCALE_FACTOR", QString::number(scale));
        m_program.setProcessEnvironment(environment);
    }
    // The pointer rests on the backdrop's corner, not on a button left under it by an earlier test, whose
    // hint would come and go over the windows looked at each time a window or a menu closes.
    xdotool({"mousemove", "5", "5"});
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    m_program.start(qEnvironmentVariable("VELMORA"), {});
    if (!m_program.waitForStarted())
        return false;
    for (int i = 0; i < 300 && m_window.isNull(); ++i) {
        m_window = windowRect("Velmora");
        if (m_window.isNull())
            QTest::qWait(100);
    }
    if (m_window.isNull())
        return false;
    m_clientOrigin = QPoint(m_window.x(), m_window.bottom() + 1 - qRound(clientSize.height() * scale));
    // Painted once its first screen shows navy.
    const QPoint probe = m_clientOrigin + QPoint(424 + 10, 24 + 10) * scale;
    for (int i = 0; i < 100 && screenshot().pixel(probe) != qRgb(0, 0, 128); ++i)
        QTest::qWait(50);
    return true;
}

bool Desktop::waitForExit(int timeoutMs)
{
    return m_program.state() == QProcess::NotRunning || m_program.waitForFinished(timeoutMs);
}

QImage Desktop::screenshot() const
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

void Desktop::click(QPoint clientPoint) const
{
    const QPoint p = m_clientOrigin + clientPoint * m_scale;
    xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
    QTest::qWait(200);
}

void Desktop::key(const QString &key) const
{
    xdotool({"key", key});
    QTest::qWait(200);
}

void Desktop::keys(const QStringList &keys) const
{
    for (const QString &key : keys)
        this->key(key);
}
