#pragma once

#include "core/SubtreeEditing.h"

#include <QString>

#include <optional>
#include <string>

namespace mz {

class Dialogs;
class StructureModel;
class TextClipboard;

/// The commands of the structure editing menu, each working on the structure model and the dialogs
/// alone, so that the menu, keyboard shortcuts and undo can all call the same ones. Each takes the
/// selected row (-1, or any index outside the rows, for none) and returns the row that is selected
/// afterwards (-1 for none). A refused command shows its message and changes nothing; the four
/// fields of a row always change together, so the four lists keep their equal length.
class StructureCommands {
public:
    /// `programTitle` is the title of the "Change String" input box; cut, copy and paste go through
    /// `clipboard`.
    StructureCommands(StructureModel& model, Dialogs& dialogs, TextClipboard& clipboard, QString programTitle);

    int moveRight(int selected);
    int moveLeft(int selected);
    int moveUp(int selected);
    int moveDown(int selected);
    int addItem(int selected);
    int addSeparator(int selected);
    int insertItem(int selected);
    int insertSeparator(int selected);
    int deleteRow(int selected);
    int changeString(int selected);

    /// The selected row with its whole subtree past the sibling subtree above / below it; nothing
    /// when no sibling stands there.
    int moveSubtreeUp(int selected);
    int moveSubtreeDown(int selected);
    /// The selected row with its subtree onto the clipboard as map-file rows; cut removes them too.
    int cutRows(int selected);
    int copyRows(int selected);
    /// The rows on the clipboard, in front of the selected row at its level (after the last row at the
    /// top level when none is selected); refused with a message when the clipboard holds no rows.
    int pasteRows(int selected);
    /// Insert's item and separator, at the level of the selected row.
    int insertItemHere(int selected);
    int insertSeparatorHere(int selected);
    /// A row dragged with its subtree and dropped at `place` next to `target`; a drop into its own
    /// subtree does nothing. Returns the dropped row's index.
    int dropSubtree(int dragged, int target, DropPlace place);

private:
    bool isRow(int index) const;
    /// False, after the message, when the structure has rows but none is selected.
    bool selectionGiven(int selected);
    void message(const char* text);
    /// The caption typed into an input box; empty when the answer was empty or refused.
    std::string askCaption(const QString& prompt, const QString& title, const QString& defaultText);
    void setCaption(int row, std::string caption);
    int moveSubtree(int selected, const std::optional<BlockMove>& move);
    /// False, after the message, when there is no row to copy.
    bool rowToCopyGiven(int selected);
    void copySubtreeOf(int selected);
    /// False, after Insert's message, when there is no row to insert in front of.
    bool insertPlaceGiven(int selected);
    int insertHere(int selected, MenuItem row);

    StructureModel& m_model;
    Dialogs& m_dialogs;
    TextClipboard& m_clipboard;
    QString m_programTitle;
};

} // namespace mz
