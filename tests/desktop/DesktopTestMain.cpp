// The main() of the desktop tests: a desktop of its own (Xvfb, openbox, a trayer panel), then one
// QApplication on it for the whole run, then the tests. While the tests are only listed nothing starts.
#include "tests/desktop/DesktopSession.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace mz::test {
namespace {

DesktopSession* theDesktop = nullptr;

} // namespace

DesktopSession* desktop() {
    return theDesktop;
}

} // namespace mz::test

// Under the leak checker, what the system libraries keep until the process ends (the desktop bus
// connection of the platform theme on a real display) is not the program's.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" MZ_SOURCE_DIR "/tests/smoke/lsan-system-libraries.supp";
}

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
    std::unique_ptr<mz::test::DesktopSession> session;
    if (!listing)
        session = std::make_unique<mz::test::DesktopSession>();
    mz::test::theDesktop = session.get();
    // Without a desktop the tests skip, each saying why; the toolkit then needs no display at all.
    qputenv("QT_QPA_PLATFORM", session && session->running() ? "xcb" : "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
