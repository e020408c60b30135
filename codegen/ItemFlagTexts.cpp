/*
 * Turns a record's decoded flags into constant names, joined by " Or ", for the generated code;
 * the three texts are built independently of each other.
 */
#include "codegen/ItemFlagTexts.h"

namespace mz {

std::string itemTypeText(const ConstructRecord& record) {
    // A separator returns here, before its flags are read, so a radio mark or column break on it
    // is dropped.
    if (record.isSeparator())
        return "MFT_SEPARATOR";
    std::string text = "MFT_STRING";
    if (record.flags.checkStyle == CheckStyle::Radio)
        text += " Or MFT_RADIOCHECK";
    // A radio item with a barred break gives "MFT_STRING Or MFT_RADIOCHECK Or MFT_MENUBARBREAK".
    switch (record.flags.columnBreak) {
    case ColumnBreak::WithBar:
        text += " Or MFT_MENUBARBREAK";
        break;
    case ColumnBreak::WithoutBar:
        text += " Or MFT_MENUBREAK";
        break;
    case ColumnBreak::None:
        break;
    }
    return text;
}

std::string itemStateText(const ItemFlags& flags) {
    std::string text;
    switch (flags.availability) {
    case Availability::Enabled:
        text = "MFS_ENABLED";
        break;
    case Availability::Disabled:
        text = "MFS_DISABLED";
        break;
    case Availability::Grayed:
        text = "MFS_GRAYED";
        break;
    case Availability::Unmarked:
        break;
    }
    if (flags.isDefault())
        text += " Or MFS_DEFAULT";
    return text;
}

std::string checkedText(const ItemFlags& flags) {
    switch (flags.startState) {
    case StartState::Checked:
        return "MFS_CHECKED";
    case StartState::Unchecked:
        return "MFS_UNCHECKED";
    // Both states give the empty text, unlike Unchecked, which names its flag.
    case StartState::NotChecked:
    case StartState::Unmarked:
        break;
    }
    return {};
}

} // namespace mz
