/*
 * Carries out the editing commands on the structure model, asking for captions and showing
 * refusals through the dialogs. A command checks the row count and selection first, then gets its
 * text or works out its target, and only then calls the model, so a refusal leaves the rows
 * untouched. The returned index is the caller's to apply, since no list is touched here. Level and
 * subtree arithmetic comes from the SubtreeEditing functions, and cut, copy and paste exchange
 * rows with the clipboard as text.
 */
#include "editor/StructureCommands.h"

#include "core/MapFile.h"
#include "core/MessageTitle.h"
#include "editor/CodePageText.h"
#include "editor/Dialogs.h"
#include "editor/RowClipboard.h"
#include "editor/StructureModel.h"
#include "editor/TextClipboard.h"
#include "editor/TypedText.h"

using namespace Qt::StringLiterals;

namespace mz {
namespace {

constexpr const char* kNoItemSelected = "No item selected !";
constexpr const char* kNothingToInsertInto = "Can't insert as there is nothing in list !";
constexpr const char* kCaptionPrompt = "Type in new item caption";
constexpr const char* kCaptionTitle = "Input box";

// An inserted separator has the codes "SC ", "EN ", "No": the plain check style of an imported row.
MenuItem insertedSeparatorRow() {
    MenuItem separator = newItem(kSeparatorCaption);
    // Only the inserting commands set this style; addSeparator appends the row as newItem makes
    // it.
    separator.flags.checkStyle = CheckStyle::Check;
    return separator;
}

} // namespace

StructureCommands::StructureCommands(StructureModel& model, Dialogs& dialogs, TextClipboard& clipboard,
                                     QString programTitle)
    : m_model(model), m_dialogs(dialogs), m_clipboard(clipboard), m_programTitle(std::move(programTitle)) {}

// The upper bound is read from the model on each call, so an index kept from before a removal is
// judged against the present rows.
bool StructureCommands::isRow(int index) const {
    return index >= 0 && index < m_model.rowCount();
}

bool StructureCommands::selectionGiven(int selected) {
    if (isRow(selected))
        return true;
    message(kNoItemSelected);
    return false;
}

void StructureCommands::message(const char* text) {
    m_dialogs.message(QString::fromUtf8(text), QString::fromUtf8(kMessageTitle));
}

// The check runs on each typed answer and yields the caption's bytes in the model's code page. No
// answer and an empty one both come back as an empty string, so callers need to test only empty().
std::string StructureCommands::askCaption(const QString& prompt, const QString& title, const QString& defaultText) {
    auto answer = askUntilAccepted(
        m_dialogs, prompt, title, defaultText,
        [this](const QString& typed) { return typedCaption(typed, m_model.codePage()); },
        QString::fromUtf8(kMessageTitle));
    return answer ? std::move(answer->bytes) : std::string();
}

void StructureCommands::setCaption(int row, std::string caption) {
    // The change is made on a copy and handed over as a whole row, so flags and codes go along
    // unchanged.
    MenuItem changed = m_model.structure().row(row);
    changed.indentedCaption = std::move(caption);
    m_model.replaceStructureRow(row, std::move(changed));
}

int StructureCommands::moveRight(int selected) {
    // The row count is tested first so that an empty structure is passed over silently; the
    // message is for rows without a selection.
    if (m_model.rowCount() == 0 || !selectionGiven(selected))
        return selected;
    setCaption(selected, kIndentPrefix + m_model.structure().row(selected).indentedCaption);
    return selected;
}

int StructureCommands::moveLeft(int selected) {
    if (m_model.rowCount() == 0 || !selectionGiven(selected))
        return selected;
    const std::string& caption = m_model.structure().row(selected).indentedCaption;
    // One level is four hyphens; a shorter run (a caption typed with a hyphen of its own) loses only
    // its hyphens, never a letter of the caption.
    const std::size_t hyphens = std::min(caption.find_first_not_of('-'), caption.size());
    if (hyphens == 0)
        return selected;
    // "------Open" has 6 hyphens and loses 4, giving "--Open"; "--Open" has 2 and loses both,
    // giving "Open".
    setCaption(selected, caption.substr(std::min<std::size_t>(hyphens, 4)));
    return selected;
}

int StructureCommands::moveUp(int selected) {
    // The first row has nowhere to go, so it stays selected without a message.
    if (m_model.rowCount() == 0 || !selectionGiven(selected) || selected == 0)
        return selected;
    m_model.moveStructureRow(selected, selected - 1);
    return selected - 1;
}

int StructureCommands::moveDown(int selected) {
    // The last row, at rowCount() - 1, stays where it is, also without a message.
    if (m_model.rowCount() == 0 || !selectionGiven(selected) || selected == m_model.rowCount() - 1)
        return selected;
    m_model.moveStructureRow(selected, selected + 1);
    return selected + 1;
}

int StructureCommands::addItem(int selected) {
    std::string caption = askCaption(QString::fromUtf8(kCaptionPrompt), QString::fromUtf8(kCaptionTitle), QString());
    // The new row goes to the end, so the selected index still names the same row and is returned
    // as it came.
    if (!caption.empty())
        m_model.appendStructureRow(newItem(std::move(caption)));
    return selected;
}

int StructureCommands::addSeparator(int selected) {
    // Only an empty structure is refused, because there the separator would become the first row.
    if (m_model.rowCount() == 0) {
        message("Having separator on top of menu is a dumb thing. Can't permit that !");
        return selected;
    }
    m_model.appendStructureRow(newItem(kSeparatorCaption));
    return selected;
}

int StructureCommands::insertItem(int selected) {
    if (m_model.rowCount() == 0) {
        message(kNothingToInsertInto);
        return selected;
    }
    if (!selectionGiven(selected))
        return selected;
    std::string caption = askCaption(QString::fromUtf8(kCaptionPrompt), QString::fromUtf8(kCaptionTitle), QString());
    if (caption.empty())
        return selected;
    // The new row takes the selected index and pushes the selected row down. With row 3 selected
    // the new one becomes row 3, and returning 4 keeps the old row selected.
    m_model.insertStructureRow(selected, newItem(std::move(caption)));
    return selected + 1;
}

int StructureCommands::insertSeparator(int selected) {
    if (m_model.rowCount() == 0) {
        message(kNothingToInsertInto);
        return selected;
    }
    if (!selectionGiven(selected))
        return selected;
    // As in insertItem, the selected row moves down by one and the returned index follows it.
    m_model.insertStructureRow(selected, insertedSeparatorRow());
    return selected + 1;
}

// Returns -1 on every path: after a removal nothing is to stay selected, and on a refusal there
// was no valid selection to keep.
int StructureCommands::deleteRow(int selected) {
    if (m_model.rowCount() == 0) {
        message("You can't delete as there is nothing to delete !");
        return -1;
    }
    if (!selectionGiven(selected))
        return -1;
    m_model.removeStructureRow(selected);
    return -1;
}

int StructureCommands::changeString(int selected) {
    // One test covers an empty structure and a missing selection, so both give the same message.
    if (!isRow(selected)) {
        message("Can't change as there no selection");
        return selected;
    }
    // The present caption is offered as the default with its indent hyphens, so editing them
    // changes the row's level as well.
    std::string caption =
        askCaption(u"Enter new item string to replace current one"_s, m_programTitle,
                   fromCodePage(m_model.structure().row(selected).indentedCaption, m_model.codePage()));
    if (!caption.empty())
        setCaption(selected, std::move(caption));
    return selected;
}

// An empty `move` means there is no sibling to pass, and the selection stays. Otherwise the
// destination is where the subtree's first row ends up, which keeps that row selected.
int StructureCommands::moveSubtree(int selected, const std::optional<BlockMove>& move) {
    if (!move)
        return selected;
    m_model.moveStructureRows(*move);
    return move->destination;
}

int StructureCommands::moveSubtreeUp(int selected) {
    if (m_model.rowCount() == 0 || !selectionGiven(selected))
        return selected;
    return moveSubtree(selected, subtreeMoveUp(m_model.structure(), selected));
}

int StructureCommands::moveSubtreeDown(int selected) {
    if (m_model.rowCount() == 0 || !selectionGiven(selected))
        return selected;
    return moveSubtree(selected, subtreeMoveDown(m_model.structure(), selected));
}

// Unlike the moves, copy and cut do report an empty structure.
bool StructureCommands::rowToCopyGiven(int selected) {
    if (m_model.rowCount() == 0) {
        message("There is nothing to copy !");
        return false;
    }
    return selectionGiven(selected);
}

void StructureCommands::copySubtreeOf(int selected) {
    const RowSpan span = subtreeOf(m_model.structure(), selected);
    const auto& rows = m_model.structure().rows();
    // The span is half open: end() is one past the subtree's last row, as the iterator pair needs.
    const std::vector<MenuItem> copied(rows.begin() + span.first, rows.begin() + span.end());
    m_clipboard.setText(rowsAsClipboardText(copied, m_model.codePage()));
}

int StructureCommands::copyRows(int selected) {
    if (rowToCopyGiven(selected))
        copySubtreeOf(selected);
    return selected;
}

int StructureCommands::cutRows(int selected) {
    if (!rowToCopyGiven(selected))
        return selected;
    // The copy has to come before the removal, as it reads the rows from the model. It leaves the
    // model alone, so the span worked out next is the one that was copied.
    copySubtreeOf(selected);
    const RowSpan span = subtreeOf(m_model.structure(), selected);
    m_model.removeStructureRows(span.first, span.count);
    return -1;
}

int StructureCommands::pasteRows(int selected) {
    const QString text = m_clipboard.text();
    if (text.isEmpty()) {
        message("Can't paste: the clipboard holds no text.");
        return selected;
    }
    // The whole text is parsed before anything is inserted, so text that is bad in a later line
    // adds no rows at all.
    auto rows = rowsFromClipboardText(text, m_model.codePage());
    if (!rows) {
        m_dialogs.message(u"Can't paste the clipboard's text. "_s + QString::fromStdString(rows.error().message),
                          QString::fromUtf8(kMessageTitle));
        return selected;
    }
    // A total of exactly kMaxMapFileRows is still accepted.
    if (m_model.rowCount() + static_cast<int>(rows->size()) > kMaxMapFileRows) {
        m_dialogs.message(u"Can't paste: the structure would have more than %1 rows."_s.arg(kMaxMapFileRows),
                          QString::fromUtf8(kMessageTitle));
        return selected;
    }
    // The place gives both the index and the level; the rows are shifted to that level before they
    // go in, and the first pasted row becomes the selected one.
    const PastePlace place = pastePlaceFor(m_model.structure(), selected);
    m_model.insertStructureRows(place.index, rebasedRows(std::move(*rows), place.indent));
    return place.index;
}

// Differs from the plain insert in giving the row the level of the selected row, whatever indent
// its caption came with. The selected row moves down by one, hence the index returned.
int StructureCommands::insertHere(int selected, MenuItem row) {
    row.indentedCaption =
        reindented(row.indentedCaption, static_cast<long>(pastePlaceFor(m_model.structure(), selected).indent));
    m_model.insertStructureRow(selected, std::move(row));
    return selected + 1;
}

bool StructureCommands::insertPlaceGiven(int selected) {
    if (m_model.rowCount() == 0) {
        message(kNothingToInsertInto);
        return false;
    }
    return selectionGiven(selected);
}

int StructureCommands::insertItemHere(int selected) {
    if (!insertPlaceGiven(selected))
        return selected;
    // The place is checked before the input box opens, so nobody types a caption that would then
    // be refused.
    std::string caption = askCaption(QString::fromUtf8(kCaptionPrompt), QString::fromUtf8(kCaptionTitle), QString());
    if (caption.empty())
        return selected;
    return insertHere(selected, newItem(std::move(caption)));
}

int StructureCommands::insertSeparatorHere(int selected) {
    if (!insertPlaceGiven(selected))
        return selected;
    return insertHere(selected, insertedSeparatorRow());
}

int StructureCommands::dropSubtree(int dragged, int target, DropPlace place) {
    if (!isRow(dragged))
        return dragged;
    // Decides whether the drop is possible and yields the move together with the change of level;
    // without a result the dragged row stays where it is.
    const auto drop = subtreeDrop(m_model.structure(), dragged, target, place);
    if (!drop)
        return dragged;
    if (drop->indentChange != 0) {
        std::vector<IndexedRow> reindentedRows;
        // Reindenting must come before the move, because move.first and move.count name the rows
        // at their old place. With first 4 and count 3, rows 4, 5 and 6 are rewritten in one call.
        for (int row = drop->move.first; row < drop->move.first + drop->move.count; ++row) {
            MenuItem changed = m_model.structure().row(row);
            changed.indentedCaption = reindented(changed.indentedCaption, drop->indentChange);
            reindentedRows.emplace_back(row, std::move(changed));
        }
        m_model.rewriteStructureRows(reindentedRows);
    }
    m_model.moveStructureRows(drop->move);
    return drop->move.destination;
}

} // namespace mz
