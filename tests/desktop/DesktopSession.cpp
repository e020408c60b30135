/*
 * Sets up an X display with a window manager and a panel for the desktop tests. The constructor
 * goes step by step, each step relying on the one before, and at the first failure stores a reason
 * in m_failure and stops. Programs are launched by fork and exec, which tells nothing about their
 * readiness, so the code polls properties and selections on the display until they show up. The
 * panel can also be stopped and started on its own during the session.
 */
#include "tests/desktop/DesktopSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace mz::test {
namespace {

using namespace std::chrono_literals;

bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (std::size_t start = 0; start <= folders.size();) {
        // The last folder has no colon after it, so find gives npos and min turns that into the
        // length. For \"/usr/bin:/bin\" the ends are 8 and 13, and start then becomes 14, which
        // ends the loop.
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

/// Waits up to `limit` for `ready`, looking every 50 ms.
bool waitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit = 15s) {
    for (auto waited = 0ms; waited < limit; waited += 50ms) {
        if (ready())
            return true;
        std::this_thread::sleep_for(50ms);
    }
    // One last look, since the condition may have come true during the final sleep.
    return ready();
}

/// The root window's property as 32-bit values; empty when it is not set.
std::vector<long> rootProperty(Display* display, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, name, False), 0, 64, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands out 32-bit properties as an array of long, even where long has 64 bits, so
        // the data must not be read as 32-bit integers.
        const auto* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    // The buffer belongs to the caller also when its format was not the wanted one, so it is freed
    // outside the branch above.
    if (data)
        XFree(data);
    return values;
}

bool trayOwned(Display* display) {
    // Tray programs claim a selection named after the screen, _NET_SYSTEM_TRAY_S0 for screen 0, so
    // an owner means that a tray is present.
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display));
    return XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False)) != None;
}

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

} // namespace

DesktopSession::DesktopSession() {
    for (const char* program : {"Xvfb", "openbox", "trayer"}) {
        // Checked before the state of m_server, so that a missing Xvfb is reported as missing and
        // not as a server that failed to start.
        if (!onPath(program)) {
            m_failure = std::string("no ") + program +
                        " on this machine (bash scripts/setup-deps.sh test installs "
                        "Xvfb, openbox and trayer); the desktop tests skip";
            return;
        }
    }
    if (!m_server.running()) {
        m_failure = "Xvfb did not start: " + m_server.failure();
        return;
    }
    // The window manager, the panel and the toolkit of the test find the display there.
    ::setenv("DISPLAY", m_server.display().c_str(), 1);
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(m_server.display().c_str()));
    if (!display) {
        m_failure = "cannot open the display " + m_server.display();
        return;
    }
    m_windowManager = start("openbox", {"--sm-disable"});
    // A window manager that follows the EWMH standard sets this property on the root window. The
    // panel has to wait for it, because startPanel relies on the work area that the window manager
    // publishes.
    if (!waitUntil([&] { return !rootProperty(display.get(), "_NET_SUPPORTING_WM_CHECK").empty(); })) {
        m_failure = "openbox did not start on " + m_server.display();
        return;
    }
    if (!startPanel())
        m_failure = "trayer did not start on " + m_server.display();
}

bool DesktopSession::startPanel() {
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(m_server.display().c_str()));
    if (!display)
        return false;
    const std::string height = std::to_string(kPanelHeight);
    m_panel = start("trayer",
                    {"--edge", "bottom", "--align", "right", "--widthtype", "pixel", "--width", "120", "--heighttype",
                     "pixel", "--height", height.c_str(), "--SetDockType", "true", "--SetPartialStrut", "true"});
    // Ready once it holds the notification area and the window manager keeps windows off its strip.
    const int screenHeight = DisplayHeight(display.get(), DefaultScreen(display.get()));
    return waitUntil([&] {
        // The four values are x, y, width and height, so the second plus the fourth is the lower
        // edge of the usable area. On a screen 768 high with a panel of 24 it would have to be
        // 744.
        const auto area = rootProperty(display.get(), "_NET_WORKAREA");
        return trayOwned(display.get()) && area.size() >= 4 && area[1] + area[3] == screenHeight - kPanelHeight;
    });
}

DesktopSession::~DesktopSession() {
    stop(m_panel);
    stop(m_windowManager);
}

pid_t DesktopSession::start(const char* program, const std::vector<const char*>& arguments) {
    // execvp wants a null-terminated array of non-const pointers but does not change the strings,
    // hence the casts.
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const char* argument : arguments)
        argv.push_back(const_cast<char*>(argument));
    argv.push_back(nullptr);
    // A failed fork returns -1, which stop ignores. A failed exec only ends the child with 127, so
    // callers notice it when their wait runs out.
    const pid_t process = ::fork();
    if (process == 0) {
        // They end with the test, also when it is killed.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // What the panel and the window manager say on their way is not the test's.
        if (!std::freopen("/dev/null", "w", stdout) ||
            (!std::getenv("MZ_DESKTOP_VERBOSE") && !std::freopen("/dev/null", "w", stderr)))
            ::_exit(126);
        ::execvp(program, argv.data());
        ::_exit(127);
    }
    return process;
}

void DesktopSession::stop(pid_t& process) {
    // kill treats 0 as the caller's own process group and -1 as every process it may signal, so
    // neither may get through.
    if (process <= 0)
        return;
    ::kill(process, SIGTERM);
    int status = 0;
    ::waitpid(process, &status, 0);
    // The number may be reused once the process has been waited for, so it is forgotten; the
    // destructor can then call stop again after quitPanel without harm.
    process = -1;
}

bool DesktopSession::quitPanel() {
    stop(m_panel);
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(m_server.display().c_str()));
    // The process is gone by now, but the X server may take a moment to release its selection. The
    // result is false if the display cannot be opened or the tray still has an owner when the wait
    // ends.
    return display && waitUntil([&] { return !trayOwned(display.get()); });
}

} // namespace mz::test
