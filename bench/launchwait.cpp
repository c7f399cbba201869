// launchwait TITLE TIMEOUT_MS COMMAND [ARGS...]
//
// Starts COMMAND and waits, event-driven, until the window manager manages
// a window named TITLE and that window is mapped, and then until the
// program has painted it. Prints the milliseconds from the launch to the
// mapping and to the first paint, and the child's process id, and leaves
// the child running. Exit code 1 on timeout.
//
// The first paint is the first damage to the window after which its
// contents are no longer one colour. The server fills a mapped or resized
// window with its background, which damages it too, but in one colour; a
// toolkit paints the whole window at once, frames and texts included. A
// column of pixels down the middle is enough to tell them apart.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The next event, waiting for it until TIMEOUT_MS after the start; false
// when the time is up.
bool NextEvent(Display* d, Clock::time_point start, long timeoutMs, XEvent& e) {
    const int fd = ConnectionNumber(d);
    while (XPending(d) == 0) {
        const auto left = timeoutMs - static_cast<long>(Since(start));
        if (left <= 0) return false;
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval tv{left / 1000, (left % 1000) * 1000};
        select(fd + 1, &set, nullptr, nullptr, &tv);
    }
    XNextEvent(d, &e);
    return true;
}

std::string WindowName(Display* d, Window w, Atom netWmName, Atom utf8) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(d, w, netWmName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success &&
        data != nullptr) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        if (!name.empty()) return name;
    }
    char* plain = nullptr;
    if (XFetchName(d, w, &plain) != 0 && plain != nullptr) {
        name = plain;
        XFree(plain);
    }
    return name;
}

bool Viewable(Display* d, Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(d, w, &a) != 0 && a.map_state == IsViewable;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }  // windows come and go

// Whether the window shows more than one colour down its middle column.
bool Painted(Display* d, Window w) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, w, &a) == 0 || a.map_state != IsViewable || a.width < 1 || a.height < 1) return false;
    XImage* column = XGetImage(d, w, a.width / 2, 0, 1, static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (column == nullptr) return false;
    bool twoColours = false;
    const unsigned long first = XGetPixel(column, 0, 0);
    for (int y = 1; y < a.height && !twoColours; ++y) twoColours = XGetPixel(column, 0, y) != first;
    XDestroyImage(column);
    return twoColours;
}

Bool IsDamage(Display*, XEvent* e, XPointer damageEvent) {
    return e->type == *reinterpret_cast<int*>(damageEvent) + XDamageNotify;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: launchwait TITLE TIMEOUT_MS COMMAND [ARGS...]\n");
        return 2;
    }
    const std::string title = argv[1];
    const long timeoutMs = std::atol(argv[2]);
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "launchwait: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(d);
    const Atom clientList = XInternAtom(d, "_NET_CLIENT_LIST", False);
    const Atom netWmName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    int damageEvent = 0, damageError = 0;
    if (XDamageQueryExtension(d, &damageEvent, &damageError) == 0) {
        std::fprintf(stderr, "launchwait: the display has no damage extension\n");
        return 2;
    }
    XSelectInput(d, root, PropertyChangeMask);
    XSync(d, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // The child must not hold the caller's output open.
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        close(ConnectionNumber(d));
        execvp(argv[3], argv + 3);
        _exit(127);
    }

    std::set<Window> seen;
    Window target = 0;
    double mappedMs = -1, paintedMs = -1;
    for (;;) {
        if (target == 0) {
            Atom type;
            int format;
            unsigned long count, after;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(d, root, clientList, 0, 4096, False, XA_WINDOW, &type, &format, &count, &after,
                                   &data) == Success &&
                data != nullptr) {
                const auto* windows = reinterpret_cast<Window*>(data);
                for (unsigned long i = 0; i < count && target == 0; ++i) {
                    if (!seen.insert(windows[i]).second) continue;
                    if (WindowName(d, windows[i], netWmName, utf8) == title) {
                        target = windows[i];
                        XSelectInput(d, target, StructureNotifyMask);
                        // Every drawing into the window, as it happens.
                        XDamageCreate(d, target, XDamageReportRawRectangles);
                        XSync(d, False);
                        // Found late, when it was painted already.
                        if (Painted(d, target)) paintedMs = Since(start);
                    }
                }
                XFree(data);
            }
        }
        if (mappedMs < 0 && target != 0 && Viewable(d, target)) mappedMs = Since(start);
        if (mappedMs >= 0 && paintedMs >= 0) break;
        XEvent e;
        if (!NextEvent(d, start, timeoutMs, e)) {
            if (target == 0) std::fprintf(stderr, "launchwait: no window named '%s'\n", title.c_str());
            else std::fprintf(stderr, "launchwait: the window named '%s' was not painted\n", title.c_str());
            return 1;
        }
        if (e.type == damageEvent + XDamageNotify && paintedMs < 0) {
            const double damagedMs = Since(start);
            if (Painted(d, target)) {
                // If a later damage came in while the window was read, the
                // paint was that one, and it came before the reading ended.
                XEvent later;
                const bool more = XCheckIfEvent(d, &later, IsDamage, reinterpret_cast<XPointer>(&damageEvent)) != 0;
                paintedMs = more ? Since(start) : damagedMs;
            }
        }
    }
    std::printf("%.1f %.1f %d\n", mappedMs, paintedMs, static_cast<int>(child));
    XCloseDisplay(d);
    return 0;
}
