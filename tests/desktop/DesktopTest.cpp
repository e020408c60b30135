#include "tests/desktop/DesktopTest.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace mz::test {

void DesktopTest::DisplayCloser::operator()(_XDisplay* display) const {
    XCloseDisplay(display);
}

void DesktopTest::SetUp() {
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
    MapState state = MapState::Withdrawn;
    if (XGetWindowProperty(display, static_cast<Window>(window.winId()), wmState, 0, 2, False, wmState, &type, &format,
                           &count, &after, &data) == Success &&
        data && count >= 1) {
        const long value = reinterpret_cast<const long*>(data)[0];
        state = value == NormalState ? MapState::Normal : value == IconicState ? MapState::Iconic : MapState::Withdrawn;
    }
    if (data)
        XFree(data);
    return state;
}

unsigned long DesktopTest::activeWindow() {
    Display* display = m_observer.get();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    unsigned long active = 0;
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
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XFlush(display);
}

bool DesktopTest::waitFor(const std::function<bool()>& ready, int limitMs) {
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
