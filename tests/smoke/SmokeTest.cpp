#include "tests/smoke/XvfbServer.h"
#include "tests/support/TempFolder.h"

#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <optional>
#include <thread>

namespace mz::test {
namespace {

using namespace std::chrono_literals;

/// Windows come and go while the tree is walked (the splash closes, Qt makes and drops helper windows), so a
/// request about a window that has just gone is answered with an error. Xlib's own handler ends the process on
/// any error, which would leave the program under test running; here such a request just finds nothing.
int ignoreVanishedWindows(Display*, XErrorEvent*) {
    return 0;
}

/// Ends the program under test whatever way the test leaves, so no process outlives it holding the test's output.
struct ProgramGuard {
    QProcess& program;
    ~ProgramGuard() {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }
};

std::string windowName(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return name;
}

/// The first viewable window with this title at least `minimumWidth` wide (so not the splash).
std::optional<Window> findWindow(Display* display, Window parent, const std::string& title, int minimumWidth) {
    Window root = 0, parentOfParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &parentOfParent, &children, &count))
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (windowName(display, children[i]) == title && XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && attributes.width >= minimumWidth)
            found = children[i];
        else
            found = findWindow(display, children[i], title, minimumWidth);
    }
    if (children)
        XFree(children);
    return found;
}

QImage screenshot(Display* display, Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage picture(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            picture.setPixel(x, y, static_cast<QRgb>(XGetPixel(image, x, y)) | 0xFF000000u);
    XDestroyImage(image);
    return picture;
}

void closeAsTheWindowManagerDoes(Display* display, Window window) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);
}

TEST(SmokeTest, TheProgramShowsItsWindowOnARealDisplayAndClosesWhenAsked) {
    XvfbServer server;
    ASSERT_TRUE(server.running()) << server.failure();
    TempFolder appFolder;

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromStdString(server.display()));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    // Under the leak checker, what the system libraries keep until the process ends is not ours.
    environment.insert("LSAN_OPTIONS",
                       "suppressions=" + QString(MZ_SOURCE_DIR) + "/tests/smoke/lsan-system-libraries.supp");
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QString::fromStdString((builtAppFolder() / "menuzindle").string()),
                  {"--app-folder", QString::fromStdString(appFolder.path().string())});
    ASSERT_TRUE(program.waitForStarted(10000));
    const ProgramGuard guard{program};

    XSetErrorHandler(ignoreVanishedWindows);
    Display* display = XOpenDisplay(server.display().c_str());
    ASSERT_NE(display, nullptr);
    std::optional<Window> window;
    // The splash stays three seconds before the main window comes.
    for (auto waited = 0ms; !window && waited < 30s; waited += 100ms) {
        std::this_thread::sleep_for(100ms);
        window = findWindow(display, DefaultRootWindow(display), "Q.X. Menu Zindle", 600);
    }
    ASSERT_TRUE(window) << "no window \"Q.X. Menu Zindle\" appeared";
    std::this_thread::sleep_for(500ms); // let the first paint land before the picture is taken

    const QImage picture = screenshot(display, *window);
    ASSERT_FALSE(picture.isNull());
    const auto file = std::filesystem::path(MZ_BINARY_DIR) / "smoke-main-window.png";
    EXPECT_TRUE(picture.save(QString::fromStdString(file.string())));
    bool severalColours = false;
    for (int y = 0; y < picture.height() && !severalColours; y += 7)
        for (int x = 0; x < picture.width() && !severalColours; x += 7)
            severalColours = picture.pixel(x, y) != picture.pixel(0, 0);
    EXPECT_TRUE(severalColours) << "the window was drawn";

    closeAsTheWindowManagerDoes(display, *window);
    EXPECT_TRUE(program.waitForFinished(15000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    XCloseDisplay(display);
}

} // namespace
} // namespace mz::test
