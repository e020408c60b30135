#pragma once

#include "editor/PopupMenuService.h"

#include <deque>
#include <vector>

namespace mz::test {

/// The popup menus of a test: each track() answers with the next queued id and records what it was
/// shown. A track() that was not expected fails the test and answers 0 (no choice).
class ScriptedPopupMenuService final : public PopupMenuService {
public:
    struct Shown {
        PopupMenu menu;
        QPoint globalPoint;
        TrackAlignment alignment;
    };

    ~ScriptedPopupMenuService() override;

    void expectTrack(int answer) { m_answers.push_back(answer); }
    bool allAnswered() const { return m_answers.empty(); }
    const std::vector<Shown>& shown() const { return m_shown; }

    int track(const PopupMenu& menu, QPoint globalPoint, TrackAlignment alignment, QWidget* owner) override;

private:
    std::deque<int> m_answers;
    std::vector<Shown> m_shown;
};

} // namespace mz::test
