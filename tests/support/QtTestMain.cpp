// The main() of every widget test: one QApplication for the whole run, then the tests.
#include <QApplication>

#include <gtest/gtest.h>

namespace {

// The offscreen platform says at every popup that it cannot grab the keyboard or raise a window;
// those notes say nothing about the program.
QtMessageHandler standardHandler = nullptr;

void quietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith("This plugin does not support"))
        return;
    standardHandler(type, context, text);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    standardHandler = qInstallMessageHandler(quietPlatformNotes);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
