/*
 * Replays queued answers in order, one for each menu that is tracked; the destructor fails the
 * test when some of them were never asked for.
 */
#include "tests/support/ScriptedPopupMenuService.h"

#include <gtest/gtest.h>

namespace mz::test {

ScriptedPopupMenuService::~ScriptedPopupMenuService() {
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " queued popup menu answer(s) were never asked for";
}

int ScriptedPopupMenuService::track(const PopupMenu& menu, QPoint globalPoint, TrackAlignment alignment, QWidget*) {
    // Recorded before the queue is looked at, so an unexpected menu is kept too.
    m_shown.push_back({menu, globalPoint, alignment});
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected popup menu with " << menu.items.size() << " items";
        return 0;
    }
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

} // namespace mz::test
