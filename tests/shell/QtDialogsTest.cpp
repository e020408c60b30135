/*
 * Measures the three kinds of message box while they are open and checks that the title fits. Each
 * call blocks until its box is answered, so a timer set beforehand does the measuring and the
 * closing from inside the box's own event loop. The results come back through local variables,
 * compared once the call has returned.
 */
#include "shell/QtDialogs.h"
#include "tests/support/WidgetTest.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>

#include <functional>

namespace mz::test {
namespace {

TEST_F(WidgetTest, MessageBoxesAreWideEnoughForTheirTitleBesideTheFramesIconAndButtons) {
    QtDialogs dialogs;
    const QString title = QStringLiteral("Q.X. Menu Zindle ");
    const struct {
        const char* name;
        std::function<void()> ask;
    } cases[] = {
        {"a message", [&] { dialogs.message(QStringLiteral("Sea updated."), title); }},
        {"a yes or no", [&] { (void)dialogs.askYesNo(QStringLiteral("Delete?"), title); }},
        {"save, discard or cancel", [&] { (void)dialogs.askSaveDiscardCancel(QStringLiteral("Save?"), title); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int width = 0;
        int needed = 0;
        // Nothing runs the timer until the box starts its event loop, so the box is already the
        // active modal widget by then.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no message box";
                return;
            }
            width = box->width();
            // The title in bold, beside a window icon and three buttons a title bar's height wide.
            QFont bold = box->font();
            bold.setBold(true);
            needed = QFontMetrics(bold).horizontalAdvance(title) +
                     4 * box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
            // Ends the box's event loop. Without it the call under test would never return.
            box->done(0);
        });
        c.ask();
        EXPECT_GE(width, needed);
    }
}

} // namespace
} // namespace mz::test
