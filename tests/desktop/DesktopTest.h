#pragma once

#include "tests/desktop/DesktopSession.h"
#include "tests/support/WidgetTest.h"

#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;
struct _XDisplay; // Xlib's Display, whose header's macros would clash with the toolkit's

namespace mz::test {

/// A test on the desktop, with a connection of its own to the X server that sees the windows as the
/// window manager and the panel see them. Skips, saying why, when there is no desktop.
class DesktopTest : public WidgetTest {
public:
    enum class MapState { Withdrawn, Normal, Iconic };

protected:
    void SetUp() override;
    void TearDown() override;

    /// The window's state as the window manager keeps it (WM_STATE); Withdrawn while hidden.
    MapState mapState(const QWidget& window);
    /// The window's rectangle on the screen with the frame the window manager drew round it
    /// (_NET_FRAME_EXTENTS); null while it is not on the screen.
    QRect frameOnScreen(const QWidget& window);
    /// The screen's rectangle.
    QRect screen();
    /// The window the window manager holds active (_NET_ACTIVE_WINDOW).
    unsigned long activeWindow();
    /// Asks the window manager to bring the window up, as a taskbar does when its button is clicked.
    void activateAsATaskbarDoes(const QWidget& window);
    /// Lets the toolkit work until `ready` holds or `limitMs` passed.
    static bool waitFor(const std::function<bool()>& ready, int limitMs = 20000);

    DesktopSession& session() { return *desktop(); }

private:
    struct DisplayCloser {
        void operator()(_XDisplay* display) const;
    };
    std::unique_ptr<_XDisplay, DisplayCloser> m_observer;
};

std::ostream& operator<<(std::ostream& out, DesktopTest::MapState state);

} // namespace mz::test
