/*
 * Starts Xvfb as a child process and blocks until it has reported its display number through a
 * pipe. The constructor leaves either a display name or a failure text, and the destructor ends
 * the child and reaps it.
 */
#include "tests/smoke/XvfbServer.h"

#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mz::test {

XvfbServer::XvfbServer() {
    int fds[2];
    if (::pipe(fds) != 0) {
        m_failure = "no pipe";
        return;
    }
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(fds[0]);
        // The server ends with the test, also when the test is killed.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // -displayfd makes the server pick a free display and write its number to the pipe.
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (m_pid < 0) {
        ::close(fds[0]);
        m_failure = "fork failed";
        return;
    }
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char chunk[16];
    // The 15 seconds apply to each wait, not to the whole start. If Xvfb can't be executed, the
    // child's exit closes the last write end, and the read returns 0 without waiting them out.
    while (::poll(&wait, 1, 15000) > 0) {
        const ssize_t got = ::read(fds[0], chunk, sizeof chunk);
        if (got <= 0)
            break;
        // The number may come in pieces: "1" and then "2\n" give "12", so only the newline ends
        // it.
        number.append(chunk, static_cast<std::size_t>(got));
        if (number.find('\n') != std::string::npos)
            break;
    }
    ::close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r'))
        number.pop_back();
    if (number.empty())
        m_failure = "Xvfb did not start (is it installed?)";
    else
        m_display = ":" + number;
}

XvfbServer::~XvfbServer() {
    // After a failed pipe or fork this is -1, which kill() would take as every process it may
    // signal.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}

} // namespace mz::test
