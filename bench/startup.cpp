// Start-up time and resident memory of programs, seen from outside in the X server: from the fork to the
// MapNotify of its window named "Velmora" that is smaller than the screen (the experiment window, not
// the backdrop), and the program's resident memory at that moment. Runs the program under test and its
// floors in turn, on one display, and prints medians and ratios to the first floor.
//
//   startup RUNS PROGRAM FLOOR [REFERENCE...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double Goal = 1.2;

struct Sample
{
    double milliseconds = 0;
    double residentKilobytes = 0;
};

bool isExperimentWindow(Display *display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    const Screen *screen = attributes.screen;
    if (attributes.width >= WidthOfScreen(screen) || attributes.height < 394)
        return false;
    XTextProperty property;
    if (!XGetWMName(display, window, &property) || !property.value)
        return false;
    const bool named = std::strcmp(reinterpret_cast<const char *>(property.value), "Velmora") == 0;
    XFree(property.value);
    return named;
}

double residentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6);
    return 0;
}

Sample runOnce(Display *display, const char *program)
{
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True); // forget the events of earlier runs
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    Sample sample;
    const Clock::time_point deadline = start + std::chrono::seconds(20);
    while (Clock::now() < deadline && sample.milliseconds == 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && isExperimentWindow(display, event.xmap.window)) {
                sample.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                sample.residentKilobytes = residentKilobytes(child);
                break;
            }
        }
        if (sample.milliseconds == 0)
            usleep(100);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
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
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM FLOOR [REFERENCE...]\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const int programs = argc - 2;
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup: no X display\n");
        return 2;
    }
    std::vector<std::vector<double>> times(programs), memory(programs);
    for (int run = 0; run < runs; ++run) {
        for (int which = 0; which < programs; ++which) { // alternated, so all see the same machine
            const Sample s = runOnce(display, argv[2 + which]);
            if (s.milliseconds <= 0) {
                std::fprintf(stderr, "startup: %s mapped no experiment window\n", argv[2 + which]);
                return 1;
            }
            times[which].push_back(s.milliseconds);
            memory[which].push_back(s.residentKilobytes);
        }
    }
    const double tFloor = median(times[1]), mFloor = median(memory[1]);
    std::printf("\nStart-up to the window mapped, and resident memory then (median of %d alternated runs)\n", runs);
    std::printf("%-36s %10s %8s %12s %8s\n", "program", "time", "ratio", "memory", "ratio");
    bool met = true;
    for (int which = 0; which < programs; ++which) {
        const double t = median(times[which]), m = median(memory[which]);
        std::printf("%-36s %7.1f ms %8.2f %9.1f MB %8.2f\n", argv[2 + which], t, t / tFloor, m / 1024, m / mFloor);
        if (which == 0)
            met = t / tFloor <= Goal && m / mFloor <= Goal;
    }
    std::printf("goal: both ratios of the first program to the floor (the second) <= %.1f: %s\n", Goal,
                met ? "met" : "MISSED");
    XCloseDisplay(display);
    return 0;
}
