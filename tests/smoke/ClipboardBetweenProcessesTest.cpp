/*
 * Runs peer programs as separate processes on one private X server and checks that rows copied in
 * the first can be pasted by the second and read as plain text by a bare Xlib client. An X
 * clipboard holds no data itself: the owner answers each request, so the copier has to stay alive
 * until both readers are done. The test therefore waits for "copied", reads the text, pastes, and
 * only then ends the copier to see a paste refused.
 */
#include "core/MapFile.h"
#include "tests/smoke/XvfbServer.h"
#include "tests/support/ItemRows.h"
#include "tests/support/TempFolder.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <thread>

namespace mz::test {
namespace {

using namespace std::chrono_literals;

/// Ends a peer whatever way the test leaves.
struct PeerGuard {
    // Held by reference, so a guard is declared after its QProcess: it is then destroyed first,
    // while the process object still exists.
    QProcess& peer;
    ~PeerGuard() {
        if (peer.state() != QProcess::NotRunning) {
            peer.kill();
            peer.waitForFinished();
        }
    }
};

/// The clipboard's text as any other X client (a text editor) asks for it: the CLIPBOARD selection
/// converted to UTF8_STRING. Nothing when no one owns the clipboard or no answer comes in time.
std::optional<std::string> clipboardText(const std::string& displayName) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return std::nullopt;
    // Never mapped; it only gives the selection's owner a window to put the answer on and to
    // notify.
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom property = XInternAtom(display, "MZ_PASTED", False);
    XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
    XFlush(display);
    std::optional<std::string> text;
    // At most 500 polls of 10 ms. The check for the event doesn't block, so an owner that never
    // answers costs five seconds and not a hung test.
    for (auto waited = 0ms; waited < 5000ms; waited += 10ms) {
        XEvent event;
        if (XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) {
            // A notification without a property means the conversion was refused or nobody owns
            // the clipboard; the wait ends at once with no text.
            if (event.xselection.property != None) {
                Atom type = None;
                int format = 0;
                unsigned long count = 0, after = 0;
                unsigned char* data = nullptr;
                // The length is in units of four bytes, so up to 4 MiB are read; True deletes the
                // property once it has been read whole.
                if (XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType, &type, &format,
                                       &count, &after, &data) == Success &&
                    data) {
                    // The count is in items of the property's format, which for UTF8_STRING are
                    // single bytes. The string takes its own copy before Xlib's buffer is freed.
                    text = std::string(reinterpret_cast<char*>(data), count);
                    XFree(data);
                }
            }
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return text;
}

class ClipboardBetweenProcessesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture's members are built before this runs, so without Xvfb the server has already
        // failed by now; skipping keeps the test body from reporting that as an error.
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            GTEST_SKIP() << "Xvfb is not installed: the paste between two processes through the X clipboard is "
                            "not tried (Qt's offscreen platform keeps a clipboard per process)";
    }

    void startPeer(QProcess& peer, const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(m_server.display()));
        // Replaces any inherited platform: with "offscreen" the two peers would never see each
        // other's clipboard.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // Under the leak checker, what the system libraries keep until the process ends is not ours.
        environment.insert(QStringLiteral("LSAN_OPTIONS"),
                           QStringLiteral("suppressions=" MZ_SOURCE_DIR "/tests/smoke/lsan-system-libraries.supp"));
        peer.setProcessEnvironment(environment);
        peer.start(QStringLiteral(MZ_CLIPBOARD_PEER), arguments);
        ASSERT_TRUE(peer.waitForStarted(10000));
    }
    QString mapOf(const std::string& name, const std::vector<StructureRow>& rows) {
        return QString::fromStdString(
            m_folder.write(name, formatMapFile(itemsOf(rows), BehaviourSettings{}, "0123456789")).string());
    }

    XvfbServer m_server;
    TempFolder m_folder;
};

TEST_F(ClipboardBetweenProcessesTest, RowsCopiedInOneProcessPasteIntoAnotherAndReadAsTextAnywhere) {
    ASSERT_TRUE(m_server.running()) << m_server.failure();
    // Row 1 and its deeper row 2 are what gets copied; "Help", back at level 0, ends the subtree.
    // The accented letter is the byte E9 here, C3 A9 in the clipboard's UTF-8, and E9 again in the
    // paster's output. Its literal is split because the "c" after it would otherwise be read as
    // another hex digit.
    const QString source = mapOf("source.map", {{"File", "S  ", "EN ", "No"},
                                                {"----R\xE9"
                                                 "cent",
                                                 "SRL", "GBU", "Yes"},
                                                {"--------One", "SC ", "DNC", "No"},
                                                {"Help", "S  ", "EN ", "No"}});
    const QString target = mapOf("target.map", {{"Edit", "S  ", "EN ", "No"}, {"----Cut", "S  ", "EN ", "No"}});

    QProcess copier;
    startPeer(copier, {QStringLiteral("copy"), source, QStringLiteral("1")});
    const PeerGuard copierGuard{copier};
    // The peer prints only from its event loop, after a copy that raised no message. Reading the
    // clipboard before that line would race with the copier taking ownership.
    ASSERT_TRUE(copier.waitForReadyRead(10000)) << copier.readAllStandardError().toStdString();
    ASSERT_EQ(copier.readLine().trimmed(), "copied");

    // What a text editor pastes: the map-file lines, CR LF after each.
    EXPECT_EQ(clipboardText(m_server.display()),
              std::optional<std::string>("\"----R\xC3\xA9"
                                         "cent\",\"SRL\",\"GBU\",\"Yes\"\r\n"
                                         "\"--------One\",\"SC \",\"DNC\",\"No\"\r\n"));

    // Pasted in front of "----Cut" at its level, the rows keep their codes, in the code page's bytes.
    QProcess paster;
    startPeer(paster, {QStringLiteral("paste"), target, QStringLiteral("1")});
    const PeerGuard pasterGuard{paster};
    // The paster ends by itself after printing, so its exit code and whole output can be read
    // afterwards.
    ASSERT_TRUE(paster.waitForFinished(20000));
    EXPECT_EQ(paster.exitCode(), 0) << paster.readAllStandardError().toStdString();
    EXPECT_EQ(paster.readAllStandardOutput().toStdString(), "\"Edit\",\"S  \",\"EN \",\"No\"\r\n"
                                                            "\"----R\xE9"
                                                            "cent\",\"SRL\",\"GBU\",\"Yes\"\r\n"
                                                            "\"--------One\",\"SC \",\"DNC\",\"No\"\r\n"
                                                            "\"----Cut\",\"S  \",\"EN \",\"No\"\r\n");

    // Once the copying process is gone the clipboard holds nothing, and a paste says so.
    copier.closeWriteChannel();
    // The closed channel reads as end of input in the copier, which then quits. Waiting for its
    // end makes sure the next peer can't still find an owner.
    ASSERT_TRUE(copier.waitForFinished(10000));
    QProcess refused;
    startPeer(refused, {QStringLiteral("paste"), target, QStringLiteral("1")});
    const PeerGuard refusedGuard{refused};
    ASSERT_TRUE(refused.waitForFinished(20000));
    // A refused paste exits with 1; wrong arguments or a map that can't be loaded would give 2.
    EXPECT_EQ(refused.exitCode(), 1);
    EXPECT_EQ(refused.readAllStandardOutput().toStdString(), "");
    // (Qt may say something of its own on the error output first.)
    EXPECT_TRUE(("\n" + refused.readAllStandardError()).endsWith("\nCan't paste: the clipboard holds no text.\n"));
}

} // namespace
} // namespace mz::test
