#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

// The program under test, running in the X server of the test, seen and driven from outside:
// X windows, xdotool for the mouse and the keyboard, screenshots of the whole screen.
class Desktop
{
public:
    ~Desktop();

    // Starts the program (its path is in the environment variable VELMORA) and waits for its window
    // painted; scale is the device pixels per logical pixel it is started with, through Qt's scale factor
    // unless the display scales it (E2E_SYSTEM_SCALE).
    bool start(qreal scale = 1);
    // Waits for the program to end; false when it is still running after timeoutMs. On a display without a
    // window manager Wine waits two seconds for the withdrawal of each window it hides, which nobody
    // acknowledges: the program under Wine takes over four seconds to end, more on a loaded machine.
    bool waitForExit(int timeoutMs = 15000);
    int exitCode() const { return m_program.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_program.exitStatus(); }

    // Where the experiment window's client area starts on the screen, in device pixels.
    QPoint clientOrigin() const { return m_clientOrigin; }
    // The experiment window on the screen, menu bar included.
    QRect windowGeometry() const { return m_window; }
    QImage screenshot() const;
    void click(QPoint clientPoint) const;
    void key(const QString &key) const;
    void keys(const QStringList &keys) const;

    // Whether a window of that exact title is mapped.
    static bool windowMapped(const QString &title);
    // Whether the window of that exact title shows as a student sees it: mapped, no window over it, and the
    // screen there mostly another colour than the backdrop's black.
    static bool windowShown(const QString &title);
    // Where the window of that exact title lies on the screen, without the frame a window manager puts
    // round it; null when it is not shown.
    static QRect windowRect(const QString &title);
    // The same with that frame, as the window manager tells it.
    static QRect frameRect(const QString &title);
    // The icons the window of that exact title gives the window manager (_NET_WM_ICON), as Qt sent them.
    static QList<QImage> windowIcons(const QString &title);
    // Whether a window manager manages the display.
    static bool windowManagerRunning();
    static QString xdotool(const QStringList &arguments);

private:
    QProcess m_program;
    qreal m_scale = 1;
    QPoint m_clientOrigin;
    QRect m_window;
};
