#include "editor/PropertyMenu.h"

#include "core/MessageTitle.h"
#include "editor/Dialogs.h"
#include "editor/StructureModel.h"

#include <QStringList>

#include <array>

using namespace Qt::StringLiterals;

namespace mz {
namespace {

/// Character `position` (0-based) of a code; a blank where a short code has none.
char codeChar(const std::string& code, std::size_t position) {
    return position < code.size() ? code[position] : ' ';
}

/// What a command writes: single characters of the two codes ('\0' keeps the character) and the
/// picture flag (nullptr keeps it).
struct CodeChange {
    std::array<char, 3> state{};
    std::array<char, 3> type{};
    const char* picture = nullptr;
};

struct PropertyCommand {
    int id;
    bool everyRow;
    CodeChange change;
};

constexpr char kKeep = '\0';

// clang-format off
constexpr PropertyCommand kCommands[] = {
    // On the selected row.
    {1047, false, {{kKeep, 'B', kKeep}, {}, nullptr}},
    {1046, false, {{kKeep, 'N', kKeep}, {}, nullptr}},
    {1043, false, {{'E', kKeep, kKeep}, {}, nullptr}},
    {1042, false, {{'D', kKeep, kKeep}, {}, nullptr}},
    {1041, false, {{'G', kKeep, kKeep}, {}, nullptr}},
    {1024, false, {{kKeep, kKeep, ' '}, {kKeep, ' ', kKeep}, nullptr}},
    {1011, false, {{kKeep, kKeep, 'C'}, {kKeep, 'C', kKeep}, "No"}},
    {1010, false, {{kKeep, kKeep, 'C'}, {kKeep, 'R', kKeep}, "No"}},
    {1009, false, {{kKeep, kKeep, 'C'}, {kKeep, 'P', kKeep}, "Yes"}},
    {1008, false, {{kKeep, kKeep, 'U'}, {kKeep, 'C', kKeep}, "No"}},
    {1007, false, {{kKeep, kKeep, 'U'}, {kKeep, 'R', kKeep}, "No"}},
    {1006, false, {{kKeep, kKeep, 'U'}, {kKeep, 'P', kKeep}, "Yes"}},
    {1017, false, {{}, {}, "No"}},
    {1014, false, {{}, {kKeep, kKeep, 'L'}, nullptr}},
    {1013, false, {{}, {kKeep, kKeep, 'N'}, nullptr}},
    {1012, false, {{}, {kKeep, kKeep, ' '}, nullptr}},
    // On every row, separators included.
    {1029, true, {{kKeep, 'B', kKeep}, {}, nullptr}},
    {1028, true, {{kKeep, 'N', kKeep}, {}, nullptr}},
    {1027, true, {{'E', kKeep, kKeep}, {}, nullptr}},
    {1026, true, {{'D', kKeep, kKeep}, {}, nullptr}},
    {1025, true, {{'G', kKeep, kKeep}, {}, nullptr}},
    {1021, true, {{kKeep, kKeep, ' '}, {kKeep, ' ', kKeep}, nullptr}},
    {1005, true, {{kKeep, kKeep, 'C'}, {kKeep, 'C', kKeep}, "No"}},
    {1004, true, {{kKeep, kKeep, 'C'}, {kKeep, 'R', kKeep}, "No"}},
    {1003, true, {{kKeep, kKeep, 'C'}, {kKeep, 'P', kKeep}, "Yes"}},
    {1002, true, {{kKeep, kKeep, 'U'}, {kKeep, 'C', kKeep}, "No"}},
    {1001, true, {{kKeep, kKeep, 'U'}, {kKeep, 'R', kKeep}, "No"}},
    {1000, true, {{kKeep, kKeep, 'U'}, {kKeep, 'P', kKeep}, "Yes"}},
    {1015, true, {{}, {}, "No"}},
};
// clang-format on

/// The code with the given characters written over it; a code shorter than three characters is
/// first filled with blanks, so that every position can be set.
std::string withChars(std::string code, const std::array<char, 3>& chars) {
    bool any = false;
    for (const char c : chars)
        any = any || c != kKeep;
    if (!any)
        return code;
    if (code.size() < chars.size())
        code.resize(chars.size(), ' ');
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] != kKeep)
            code[i] = chars[i];
    }
    return code;
}

StructureRow changed(StructureRow row, const CodeChange& change) {
    row.StateCode = withChars(std::move(row.StateCode), change.state);
    row.TypeCode = withChars(std::move(row.TypeCode), change.type);
    if (change.picture)
        row.PictureFlag = change.picture;
    return row;
}

PopupMenuItem& checkedIf(PopupMenuItem& item, bool checked) {
    item.checked = checked;
    return item;
}

PopupMenuItem& bold(PopupMenuItem& item) {
    item.isDefault = true;
    return item;
}

/// "With Checkmark", "With RadioButton" and "With Pictures" under "On Start Checked" or "On Start
/// Unchecked"; checked only in the menu of a row, and there for the row's own check style.
PopupMenu checkStyles(int firstId, bool startStateMatches, char checkStyle) {
    PopupMenu styles;
    const struct {
        const char* caption;
        char letter;
    } kinds[] = {{"With Checkmark", 'C'}, {"With RadioButton", 'R'}, {"With Pictures", 'P'}};
    int id = firstId;
    for (const auto& kind : kinds)
        checkedIf(styles.addItem(id--, QString::fromUtf8(kind.caption)),
                  startStateMatches && checkStyle == kind.letter);
    return styles;
}

} // namespace

PopupMenu propertyMenu(const StructureRow& row) {
    const char available = codeChar(row.StateCode, 0);
    const char weight = codeChar(row.StateCode, 1);
    const char startState = codeChar(row.StateCode, 2);
    const char checkStyle = codeChar(row.TypeCode, 1);
    const char columnBreak = codeChar(row.TypeCode, 2);

    PopupMenu menu;
    checkedIf(bold(menu.addItem(1047, u"Bold"_s)), weight == 'B');
    checkedIf(bold(menu.addItem(1046, u"Normal"_s)), weight == 'N');
    PopupMenu allWeights;
    allWeights.addItem(1029, u"Bold"_s);
    allWeights.addItem(1028, u"Normal"_s);
    menu.addSubmenu(1045, u"Make them ALL"_s, std::move(allWeights));
    menu.addSeparator(1044);

    checkedIf(bold(menu.addItem(1043, u"Enabled"_s)), available == 'E');
    checkedIf(bold(menu.addItem(1042, u"Disabled"_s)), available == 'D');
    checkedIf(bold(menu.addItem(1041, u"Grayed"_s)), available == 'G');
    PopupMenu allAvailabilities;
    allAvailabilities.addItem(1027, u"Enabled"_s);
    allAvailabilities.addItem(1026, u"Disabled"_s);
    allAvailabilities.addItem(1025, u"Grayed"_s);
    menu.addSubmenu(1040, u"Make them ALL"_s, std::move(allAvailabilities));
    menu.addSeparator(1039);

    PopupMenu checkedMenu;
    checkedIf(checkedMenu.addItem(1024, u"Not Checked"_s), startState == ' ');
    checkedMenu.addSubmenu(1023, u"On Start Checked"_s, checkStyles(1011, startState == 'C', checkStyle));
    checkedMenu.addSubmenu(1022, u"On Start Unchecked"_s, checkStyles(1008, startState == 'U', checkStyle));
    checkedIf(bold(menu.addSubmenu(1038, u"Checked ?"_s, std::move(checkedMenu))),
              startState == 'C' || startState == 'U');
    PopupMenu allChecked;
    allChecked.addItem(1021, u"Not Checked"_s);
    allChecked.addSubmenu(1020, u"On Start Checked"_s, checkStyles(1005, false, checkStyle));
    allChecked.addSubmenu(1019, u"On Start Unchecked"_s, checkStyles(1002, false, checkStyle));
    menu.addSubmenu(1037, u"Make Them ALL"_s, std::move(allChecked));
    menu.addSeparator(1036);

    const bool hasPicture = row.PictureFlag == "Yes";
    PopupMenu pictureMenu;
    checkedIf(pictureMenu.addItem(kPictureYesId, u"Yes"_s), hasPicture);
    checkedIf(pictureMenu.addItem(1017, u"No"_s), row.PictureFlag == "No");
    pictureMenu.addItem(kPictureYesForAllId, u"Yes for all"_s);
    pictureMenu.addItem(1015, u"No for all"_s);
    checkedIf(bold(menu.addSubmenu(1035, u"Picture ?"_s, std::move(pictureMenu))), hasPicture);
    menu.addSeparator(1034);

    PopupMenu breakMenu;
    checkedIf(breakMenu.addItem(1014, u"With dividing line"_s), columnBreak == 'L');
    checkedIf(breakMenu.addItem(1013, u"Without dividing line"_s), columnBreak == 'N');
    breakMenu.addItem(1012, u"Delete col. break"_s);
    checkedIf(bold(menu.addSubmenu(1033, u"Insert Column Break"_s, std::move(breakMenu))),
              columnBreak == 'L' || columnBreak == 'N');
    menu.addSeparator(1032);

    menu.addItem(kPropertyCloseMenuId, u"Close menu"_s);
    menu.addItem(kPropertyHelpId, u"Help"_s);
    return menu;
}

QString propertyHelpText() {
    const QStringList lines = {
        u"In ItemType list box:"_s,
        u"1) S = String(MFT_STRING), that is default, must be here in any case"_s,
        u"2) R = RadioButton(MFT_RADIOCHECK), type of checkmark"_s,
        u"    C = Normal checkmark(nothinga as it is default type of checkmark)"_s,
        u"    P = Pictures(nothing - you will use 2 different .bmp)"_s,
        u"3) L = Column break with dividing Line(MFT_MENUBARBREAK)"_s,
        u"    N = Column break without dividing Line(MFT_MENUBREAK)"_s,
        u""_s,
        u"In ItemState list box:"_s,
        u"1) E = Enabled(MFS_ENABLED) - this is added here as default"_s,
        u"    D = Disabled(MFS_DISABLED)"_s,
        u"    G = Grayed(MFS_GRAYED)"_s,
        u"2) B = Bold(MFS_DEFAULT)"_s,
        u"    N = not bold(nothing as this is default)"_s,
        u"    Upper two are optional on second place"_s,
        u"3) C = Checked(MFS_CHECKED)"_s,
        u"    U = Unchecked(MFS_UNCHECHED)"_s,
        u"    Upper two are optional on third place"_s,
    };
    return lines.join(u'\n');
}

PropertyCommands::PropertyCommands(StructureModel& model, Dialogs& dialogs) : m_model(model), m_dialogs(dialogs) {}

void PropertyCommands::run(int id, int selected) {
    if (selected < 0 || selected >= m_model.rowCount())
        return;
    if (id == kPictureYesId)
        return pictureYes(selected);
    if (id == kPictureYesForAllId)
        return pictureYesForAll();
    if (id == kPropertyHelpId) {
        m_dialogs.message(propertyHelpText(), QString::fromUtf8(kMessageTitle));
        return;
    }
    for (const PropertyCommand& command : kCommands) {
        if (command.id != id)
            continue;
        if (command.everyRow)
            m_model.changeEveryRow([&](const StructureRow& row) { return changed(row, command.change); });
        else
            m_model.replaceStructureRow(selected, changed(m_model.structure().row(selected), command.change));
        return;
    }
}

void PropertyCommands::pictureYes(int selected) {
    StructureRow row = m_model.structure().row(selected);
    if (isSeparatorCaption(row.IndentedCaption)) {
        m_dialogs.message(u" Separators can't have pictures !"_s, QString::fromUtf8(kMessageTitle));
        return;
    }
    row.PictureFlag = "Yes";
    m_model.replaceStructureRow(selected, std::move(row));
}

void PropertyCommands::pictureYesForAll() {
    // A check mark and a picture share the item's one place beside its text: a row with check style
    // C or R keeps its check mark, and separators have no place at all.
    m_model.changeEveryRow([](StructureRow row) {
        const char checkStyle = codeChar(row.TypeCode, 1);
        if (!isSeparatorCaption(row.IndentedCaption) && checkStyle != 'C' && checkStyle != 'R')
            row.PictureFlag = "Yes";
        return row;
    });
    m_dialogs.message(
        u"Checked items which check style is not Picture cant have pictures, because they would owerride "_s
        u"checkmarks, allso separators can't have pictures. To all the rest pictures have been added."_s,
        QString::fromUtf8(kMessageTitle));
}

} // namespace mz
