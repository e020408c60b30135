#pragma once

#include "tests/smoke/XvfbServer.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace mz::test {

/// A desktop as users have it, on an X server of its own: Xvfb, the openbox window manager and a
/// trayer panel 25 pixels tall along the bottom edge that holds the notification area. It lives as
/// long as the object; each part is waited for until it is ready.
class DesktopSession {
public:
    static constexpr int kPanelHeight = 25;

    DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;
    ~DesktopSession();

    bool running() const { return m_failure.empty(); }
    /// Why the desktop is not there, as one line for a skipped test.
    const std::string& failure() const { return m_failure; }
    const std::string& display() const { return m_server.display(); }

    /// Ends the panel, as when the user quits it, and waits until its notification area is gone.
    bool quitPanel();
    /// Starts the panel and waits until it holds the notification area and its strip of the screen.
    bool startPanel();

private:
    pid_t start(const char* program, const std::vector<const char*>& arguments);
    void stop(pid_t& process);

    XvfbServer m_server;
    pid_t m_windowManager = -1;
    pid_t m_panel = -1;
    std::string m_failure;
};

/// The desktop of this test run; null while the tests are only listed.
DesktopSession* desktop();

} // namespace mz::test
