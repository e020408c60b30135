#include "editor/StructureCommands.h"

#include "core/MessageTitle.h"
#include "editor/CodePageText.h"
#include "editor/Dialogs.h"
#include "editor/StructureModel.h"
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
    separator.flags.checkStyle = CheckStyle::Check;
    return separator;
}

} // namespace

StructureCommands::StructureCommands(StructureModel& model, Dialogs& dialogs, QString programTitle)
    : m_model(model), m_dialogs(dialogs), m_programTitle(std::move(programTitle)) {}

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

std::string StructureCommands::askCaption(const QString& prompt, const QString& title, const QString& defaultText) {
    auto answer = askUntilAccepted(
        m_dialogs, prompt, title, defaultText,
        [this](const QString& typed) { return typedCaption(typed, m_model.codePage()); },
        QString::fromUtf8(kMessageTitle));
    return answer ? std::move(answer->bytes) : std::string();
}

void StructureCommands::setCaption(int row, std::string caption) {
    MenuItem changed = m_model.structure().row(row);
    changed.indentedCaption = std::move(caption);
    m_model.replaceStructureRow(row, std::move(changed));
}

int StructureCommands::moveRight(int selected) {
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
    setCaption(selected, caption.substr(std::min<std::size_t>(hyphens, 4)));
    return selected;
}

int StructureCommands::moveUp(int selected) {
    if (m_model.rowCount() == 0 || !selectionGiven(selected) || selected == 0)
        return selected;
    m_model.moveStructureRow(selected, selected - 1);
    return selected - 1;
}

int StructureCommands::moveDown(int selected) {
    if (m_model.rowCount() == 0 || !selectionGiven(selected) || selected == m_model.rowCount() - 1)
        return selected;
    m_model.moveStructureRow(selected, selected + 1);
    return selected + 1;
}

int StructureCommands::addItem(int selected) {
    std::string caption = askCaption(QString::fromUtf8(kCaptionPrompt), QString::fromUtf8(kCaptionTitle), QString());
    if (!caption.empty())
        m_model.appendStructureRow(newItem(std::move(caption)));
    return selected;
}

int StructureCommands::addSeparator(int selected) {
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
    m_model.insertStructureRow(selected, insertedSeparatorRow());
    return selected + 1;
}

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
    if (!isRow(selected)) {
        message("Can't change as there no selection");
        return selected;
    }
    std::string caption =
        askCaption(u"Enter new item string to replace current one"_s, m_programTitle,
                   fromCodePage(m_model.structure().row(selected).indentedCaption, m_model.codePage()));
    if (!caption.empty())
        setCaption(selected, std::move(caption));
    return selected;
}

} // namespace mz
