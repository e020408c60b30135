#pragma once

#include <string>
#include <sys/types.h>

namespace mz::test {

/// An Xvfb server on a free display of its own, for as long as the object lives.
class XvfbServer {
public:
    XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer();

    bool running() const { return !m_display.empty(); }
    /// The display name, e.g. ":3"; empty when the server did not start.
    const std::string& display() const { return m_display; }
    const std::string& failure() const { return m_failure; }

private:
    pid_t m_pid = -1;
    std::string m_display;
    std::string m_failure;
};

} // namespace mz::test
