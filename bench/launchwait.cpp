// launchwait TITLE TIMEOUT_MS COMMAND [ARGS...]
//
// Starts COMMAND and waits, event-driven, until the window manager manages
// a window named TITLE and that window is mapped. Prints the milliseconds
// from the launch to the mapping and the child's process id, and leaves the
// child running. Exit code 1 on timeout.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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
    const int fd = ConnectionNumber(d);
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
                        XSync(d, False);
                    }
                }
                XFree(data);
            }
        }
        if (target != 0 && Viewable(d, target)) break;
        while (XPending(d) == 0) {
            const long left =
                timeoutMs - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            if (left <= 0) {
                std::fprintf(stderr, "launchwait: no window named '%s'\n", title.c_str());
                return 1;
            }
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            timeval tv{left / 1000, (left % 1000) * 1000};
            select(fd + 1, &set, nullptr, nullptr, &tv);
        }
        XEvent e;
        XNextEvent(d, &e);
    }
    const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("%.1f %d\n", ms, static_cast<int>(child));
    XCloseDisplay(d);
    return 0;
}
