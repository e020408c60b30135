/*
 * Reads and drives windows over a second X connection, so that the tests judge what the X server
 * and the window manager hold and not what the toolkit believes. SetUp opens that connection and
 * TearDown closes it; the queries in between share it. Window state, frame and active window are
 * read from properties the window manager sets some time after a request, so callers poll them
 * through waitFor rather than read them once.
 */
#include "tests/desktop/DesktopTest.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <algorithm>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace mz::test {

void DesktopTest::DisplayCloser::operator()(_XDisplay* display) const {
    XCloseDisplay(display);
}

void DesktopTest::SetUp() {
    // The skip returns from this method only and leaves the observer null, so a derived SetUp has
    // to check IsSkipped() before it goes on to query windows.
    if (!desktop() || !desktop()->running())
        GTEST_SKIP() << "Skipped: " << (desktop() ? desktop()->failure() : std::string("no desktop"));
    m_observer.reset(XOpenDisplay(desktop()->display().c_str()));
    ASSERT_TRUE(m_observer) << "cannot open " << desktop()->display();
}

void DesktopTest::TearDown() {
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    m_observer.reset();
    WidgetTest::TearDown();
}

DesktopTest::MapState DesktopTest::mapState(const QWidget& window) {
    Display* display = m_observer.get();
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Also the answer when the window has no WM_STATE property yet or the read fails.
    MapState state = MapState::Withdrawn;
    if (XGetWindowProperty(display, static_cast<Window>(window.winId()), wmState, 0, 2, False, wmState, &type, &format,
                           &count, &after, &data) == Success &&
        data && count >= 1) {
        // Xlib hands over 32-bit property items as an array of long, which is 8 bytes each on
        // 64-bit Linux, so reading them as int would give wrong values.
        const long value = reinterpret_cast<const long*>(data)[0];
        state = value == NormalState ? MapState::Normal : value == IconicState ? MapState::Iconic : MapState::Withdrawn;
    }
    if (data)
        XFree(data);
    return state;
}

QRect DesktopTest::frameOnScreen(const QWidget& window) {
    Display* display = m_observer.get();
    const auto id = static_cast<Window>(window.winId());
    XWindowAttributes attributes;
    // IsViewable also requires every ancestor to be mapped, so a window inside a frame that is
    // still unmapped yields the null rectangle.
    if (!XGetWindowAttributes(display, id, &attributes) || attributes.map_state != IsViewable)
        return {};
    int x = 0, y = 0;
    Window child = 0;
    // A window manager may put the window inside a frame window, which makes the position in the
    // attributes relative to that frame. Translating the window's own origin to the root gives
    // screen coordinates.
    XTranslateCoordinates(display, id, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    long extents[4] = {0, 0, 0, 0}; // left, right, top, bottom
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Without exactly four values the extents stay zero and the result is the bare window.
    if (XGetWindowProperty(display, id, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data && count == 4)
        std::copy_n(reinterpret_cast<const long*>(data), 4, extents);
    if (data)
        XFree(data);
    // A 400x300 window at 1,20 with extents 1, 1, 20, 1 gives 0,0 402x321.
    return QRect(x - static_cast<int>(extents[0]), y - static_cast<int>(extents[2]),
                 attributes.width + static_cast<int>(extents[0] + extents[1]),
                 attributes.height + static_cast<int>(extents[2] + extents[3]));
}

QRect DesktopTest::screen() {
    Display* display = m_observer.get();
    return QRect(0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display)));
}

unsigned long DesktopTest::activeWindow() {
    Display* display = m_observer.get();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    unsigned long active = 0;
    // The property is on the root window, not on the active one; 0 is returned when it cannot be
    // read.
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_ACTIVE_WINDOW", False), 0, 1,
                           False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data && count == 1)
        active = static_cast<unsigned long>(reinterpret_cast<const long*>(data)[0]);
    if (data)
        XFree(data);
    return active;
}

void DesktopTest::activateAsATaskbarDoes(const QWidget& window) {
    Display* display = m_observer.get();
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = static_cast<Window>(window.winId());
    message.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = 2; // from a pager or taskbar
    message.xclient.data.l[1] = CurrentTime;
    // The message goes to the root window, with the masks that window managers select there, and
    // not to the window it names.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
    // Sending only queues the message, and no reply is awaited here that would push it out.
    XFlush(display);
}

bool DesktopTest::waitFor(const std::function<bool()>& ready, int limitMs) {
    // Events are processed between the checks, without which the toolkit could not react to the
    // window manager.
    return QTest::qWaitFor(ready, limitMs);
}

std::ostream& operator<<(std::ostream& out, DesktopTest::MapState state) {
    switch (state) {
    case DesktopTest::MapState::Withdrawn:
        return out << "withdrawn";
    case DesktopTest::MapState::Normal:
        return out << "normal";
    case DesktopTest::MapState::Iconic:
        return out << "iconic";
    }
    return out;
}

} // namespace mz::test
