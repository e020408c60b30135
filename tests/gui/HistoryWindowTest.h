#pragma once

#include "core/MenuStructure.h"
#include "tests/gui/EditorWindowTest.h"

#include <array>
#include <filesystem>
#include <ostream>
#include <vector>

namespace mz {
class UndoHistory;
}

namespace mz::test {

/// What an undo must give back exactly: the rows with their codes, the settings and the row selected
/// in each of the four lists.
struct StructureSnapshot {
    std::vector<StructureRow> rows;
    BehaviourSettings settings;
    std::array<int, 4> selection{};

    bool operator==(const StructureSnapshot&) const = default;
};

void PrintTo(const StructureSnapshot& snapshot, std::ostream* out);

/// The main window with the undo history at hand: its buttons, its keys, and the worked example's map
/// to start from.
class HistoryWindowTest : public EditorWindowTest {
protected:
    UndoHistory& history();
    StructureSnapshot snapshot();

    /// Loads the worked example (Edit, ----Font, ----/separator/, ----Bold, Exit) and selects `row` in
    /// all four lists; unsaved changes of the test before are discarded.
    void startFromDemo(int row = 1);
    /// Loads a map, answering the unsaved-changes question with Discard when it comes.
    void loadDiscarding(const std::filesystem::path& map);

    /// Clicks "UndoButton" or "RedoButton"; fails when it is disabled.
    void clickUndo();
    void clickRedo();
    /// Ctrl+Z and Ctrl+Y, typed into List1.
    void typeUndo();
    void typeRedo();
    bool undoEnabled();
    bool redoEnabled();

    std::filesystem::path m_demo;
};

} // namespace mz::test
