/*
 * Fails a test for each top-level window still visible at its end, naming it by class, object name
 * and title.
 */
#include "tests/support/WidgetTest.h"

#include <QApplication>
#include <QWidget>

namespace mz::test {

void WidgetTest::TearDown() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            ADD_FAILURE() << "a window was left open: " << window->metaObject()->className() << " \""
                          << window->objectName().toStdString() << "\" \"" << window->windowTitle().toStdString()
                          << "\"";
            // Left visible, it would be reported again by the next test in the same process.
            window->close();
        }
    }
}

} // namespace mz::test
