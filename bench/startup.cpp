// Start-up time and peak memory of a program, seen from outside in the X server: from the fork to the
// first time its window named "Velmora" shows navy (0, 0, 128) where the experiment window's first
// screen lies. Runs the program under test and a floor program in turn and prints medians and ratios.
//
//   startup PROGRAM FLOOR [RUNS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The middle of the first screen, from the bottom left corner of the 640 x 394 client area.
constexpr int ProbeX = 424 + 104;
constexpr int ProbeYFromBottom = 394 - (24 + 20); // above the 0 mV axis

struct Sample
{
    double milliseconds = 0;
    long peakKilobytes = 0;
};

bool nameIs(Display *display, Window window, const char *wanted)
{
    XTextProperty property;
    if (!XGetWMName(display, window, &property) || !property.value)
        return false;
    const bool same = std::strcmp(reinterpret_cast<const char *>(property.value), wanted) == 0;
    XFree(property.value);
    return same;
}

// A mapped top-level window named "Velmora" at least as large as the experiment window, or None.
Window findWindow(Display *display)
{
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            attributes.width >= 640 && attributes.height >= 394 && nameIs(display, children[i], "Velmora"))
            found = children[i];
    }
    XFree(children);
    return found;
}

bool painted(Display *display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    XImage *pixel = XGetImage(display, window, ProbeX, attributes.height - ProbeYFromBottom, 1, 1, AllPlanes,
                              ZPixmap);
    if (!pixel)
        return false;
    const unsigned long value = XGetPixel(pixel, 0, 0);
    XDestroyImage(pixel);
    return value == 0x000080;
}

Sample runOnce(Display *display, const char *program)
{
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    Sample sample;
    const Clock::time_point deadline = start + std::chrono::seconds(20);
    Window window = 0;
    while (Clock::now() < deadline) {
        if (!window)
            window = findWindow(display);
        if (window && painted(display, window)) {
            sample.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    sample.peakKilobytes = usage.ru_maxrss;
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM FLOOR [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 11;
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup: no X display\n");
        return 2;
    }
    std::vector<double> times[2], memory[2];
    for (int run = 0; run < runs; ++run) {
        for (int which = 0; which < 2; ++which) { // alternated, so both see the same machine
            const Sample s = runOnce(display, argv[1 + which]);
            if (s.milliseconds <= 0) {
                std::fprintf(stderr, "startup: %s showed no painted window\n", argv[1 + which]);
                return 1;
            }
            times[which].push_back(s.milliseconds);
            memory[which].push_back(static_cast<double>(s.peakKilobytes));
        }
    }
    const double t = median(times[0]), tFloor = median(times[1]);
    const double m = median(memory[0]), mFloor = median(memory[1]);
    std::printf("\n%-28s %14s %14s %8s %8s   (median of %d runs)\n", "figure", "program", "floor", "ratio",
                "goal", runs);
    std::printf("%-28s %11.1f ms %11.1f ms %8.2f %7s%.2f %s\n", "Start-up time", t, tFloor, t / tFloor, "<= ", 1.2,
                t / tFloor <= 1.2 ? "met" : "MISSED");
    std::printf("%-28s %11.0f kB %11.0f kB %8.2f %7s%.2f %s\n", "Start-up peak memory", m, mFloor, m / mFloor,
                "<= ", 1.2, m / mFloor <= 1.2 ? "met" : "MISSED");
    XCloseDisplay(display);
    return 0;
}
