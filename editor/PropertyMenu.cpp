/*
 * Builds the popup menu for one row's properties and carries out the id chosen from it. Menu and
 * commands are tied together by number alone: propertyMenu() gives an entry its id, and
 * PropertyCommands::run() looks for that id among the named ones and then in kCommands. A table
 * entry holds a change of flags, which withFlags() applies to a row before the model stores the
 * result, for the selected row or for every row. Check marks are read from the row while the menu
 * is built, so a menu built before a change does not show it.
 */
#include "editor/PropertyMenu.h"

#include "core/ItemCodes.h"
#include "core/MessageTitle.h"
#include "editor/Dialogs.h"
#include "editor/StructureModel.h"

#include <QStringList>

#include <array>

using namespace Qt::StringLiterals;

namespace mz {
namespace {

// One command as data: id is the number propertyMenu() gives the entry, and everyRow picks between
// replacing the selected row and changing them all. A menu id that has neither an entry in the
// table nor a branch of its own in run() does nothing when chosen.
struct PropertyCommand {
    int id;
    bool everyRow;
    ItemFlagChange change;
};

// Sets all three fields, so choosing a check style also decides the picture: Checked with Radio
// asks for ItemPicture::No, Unchecked with PicturePair for ItemPicture::Yes.
constexpr ItemFlagChange checkMark(StartState start, CheckStyle style) {
    // A check mark and a single picture share the item's one place beside its text; a pair of pictures
    // is the check mark.
    const ItemPicture picture = style == CheckStyle::PicturePair ? ItemPicture::Yes : ItemPicture::No;
    return {.checkStyle = style, .startState = start, .picture = picture};
}

// These constants name just the fields they are about and leave the rest at ItemFlagChange's
// defaults; kNotChecked, unlike checkMark(), says nothing of the picture.
constexpr ItemFlagChange kBold{.weight = Weight::Bold};
constexpr ItemFlagChange kNormal{.weight = Weight::Normal};
constexpr ItemFlagChange kEnabled{.availability = Availability::Enabled};
constexpr ItemFlagChange kDisabled{.availability = Availability::Disabled};
constexpr ItemFlagChange kGrayed{.availability = Availability::Grayed};
constexpr ItemFlagChange kNotChecked{.checkStyle = CheckStyle::None, .startState = StartState::NotChecked};
constexpr ItemFlagChange kNoPicture{.picture = ItemPicture::No};

// clang-format off
const PropertyCommand kCommands[] = {
    // On the selected row.
    {1047, false, kBold},
    {1046, false, kNormal},
    {1043, false, kEnabled},
    {1042, false, kDisabled},
    {1041, false, kGrayed},
    {1024, false, kNotChecked},
    {1011, false, checkMark(StartState::Checked, CheckStyle::Check)},
    {1010, false, checkMark(StartState::Checked, CheckStyle::Radio)},
    {1009, false, checkMark(StartState::Checked, CheckStyle::PicturePair)},
    {1008, false, checkMark(StartState::Unchecked, CheckStyle::Check)},
    {1007, false, checkMark(StartState::Unchecked, CheckStyle::Radio)},
    {1006, false, checkMark(StartState::Unchecked, CheckStyle::PicturePair)},
    {1017, false, kNoPicture},
    {1014, false, {.columnBreak = ColumnBreak::WithBar}},
    {1013, false, {.columnBreak = ColumnBreak::WithoutBar}},
    {1012, false, {.columnBreak = ColumnBreak::None}},
    // On every row, separators included.
    {1029, true, kBold},
    {1028, true, kNormal},
    {1027, true, kEnabled},
    {1026, true, kDisabled},
    {1025, true, kGrayed},
    {1021, true, kNotChecked},
    {1005, true, checkMark(StartState::Checked, CheckStyle::Check)},
    {1004, true, checkMark(StartState::Checked, CheckStyle::Radio)},
    {1003, true, checkMark(StartState::Checked, CheckStyle::PicturePair)},
    {1002, true, checkMark(StartState::Unchecked, CheckStyle::Check)},
    {1001, true, checkMark(StartState::Unchecked, CheckStyle::Radio)},
    {1000, true, checkMark(StartState::Unchecked, CheckStyle::PicturePair)},
    {1015, true, kNoPicture},
};
// clang-format on

PopupMenuItem& checkedIf(PopupMenuItem& item, bool checked) {
    item.checked = checked;
    // Handing the same item back lets the calls nest around addItem() and addSubmenu(), so an
    // entry is added, made bold and checked in one statement.
    return item;
}

PopupMenuItem& bold(PopupMenuItem& item) {
    item.isDefault = true;
    return item;
}

/// "With Checkmark", "With RadioButton" and "With Pictures" under "On Start Checked" or "On Start
/// Unchecked"; checked only in the menu of a row, and there for the row's own check style.
PopupMenu checkStyles(int firstId, bool startStateMatches, CheckStyle checkStyle) {
    PopupMenu styles;
    const struct {
        const char* caption;
        CheckStyle style;
    } kinds[] = {{"With Checkmark", CheckStyle::Check},
                 {"With RadioButton", CheckStyle::Radio},
                 {"With Pictures", CheckStyle::PicturePair}};
    // Ids count down in the order of kinds, and kCommands relies on it: from 1011 the check mark
    // gets 1011, the radio button 1010 and the pictures 1009. Reordering kinds without the table
    // would make the entries run each other's commands.
    int id = firstId;
    for (const auto& kind : kinds)
        checkedIf(styles.addItem(id--, QString::fromUtf8(kind.caption)), startStateMatches && checkStyle == kind.style);
    return styles;
}

} // namespace

PopupMenu propertyMenu(const MenuItem& row) {
    const ItemFlags& flags = row.flags;

    // Each submenu below is filled first and then moved into its parent; the local is not used
    // after that.
    PopupMenu menu;
    checkedIf(bold(menu.addItem(1047, u"Bold"_s)), flags.weight == Weight::Bold);
    checkedIf(bold(menu.addItem(1046, u"Normal"_s)), flags.weight == Weight::Normal);
    PopupMenu allWeights;
    // The entries for all rows take no check mark, since the marks show the state of the one row
    // given.
    allWeights.addItem(1029, u"Bold"_s);
    allWeights.addItem(1028, u"Normal"_s);
    menu.addSubmenu(1045, u"Make them ALL"_s, std::move(allWeights));
    menu.addSeparator(1044);

    checkedIf(bold(menu.addItem(1043, u"Enabled"_s)), flags.availability == Availability::Enabled);
    checkedIf(bold(menu.addItem(1042, u"Disabled"_s)), flags.availability == Availability::Disabled);
    checkedIf(bold(menu.addItem(1041, u"Grayed"_s)), flags.availability == Availability::Grayed);
    PopupMenu allAvailabilities;
    allAvailabilities.addItem(1027, u"Enabled"_s);
    allAvailabilities.addItem(1026, u"Disabled"_s);
    allAvailabilities.addItem(1025, u"Grayed"_s);
    menu.addSubmenu(1040, u"Make them ALL"_s, std::move(allAvailabilities));
    menu.addSeparator(1039);

    PopupMenu checkedMenu;
    checkedIf(checkedMenu.addItem(1024, u"Not Checked"_s), flags.startState == StartState::NotChecked);
    checkedMenu.addSubmenu(1023, u"On Start Checked"_s,
                           checkStyles(1011, flags.startState == StartState::Checked, flags.checkStyle));
    checkedMenu.addSubmenu(1022, u"On Start Unchecked"_s,
                           checkStyles(1008, flags.startState == StartState::Unchecked, flags.checkStyle));
    checkedIf(bold(menu.addSubmenu(1038, u"Checked ?"_s, std::move(checkedMenu))), flags.hasCheckMark());
    PopupMenu allChecked;
    allChecked.addItem(1021, u"Not Checked"_s);
    // Passing false leaves all three entries unchecked, whatever the style.
    allChecked.addSubmenu(1020, u"On Start Checked"_s, checkStyles(1005, false, flags.checkStyle));
    allChecked.addSubmenu(1019, u"On Start Unchecked"_s, checkStyles(1002, false, flags.checkStyle));
    menu.addSubmenu(1037, u"Make Them ALL"_s, std::move(allChecked));
    menu.addSeparator(1036);

    const bool hasPicture = flags.picture == ItemPicture::Yes;
    PopupMenu pictureMenu;
    checkedIf(pictureMenu.addItem(kPictureYesId, u"Yes"_s), hasPicture);
    // Compared with No directly rather than with !hasPicture, so a picture value that is neither
    // Yes nor No would leave both entries unchecked.
    checkedIf(pictureMenu.addItem(1017, u"No"_s), flags.picture == ItemPicture::No);
    pictureMenu.addItem(kPictureYesForAllId, u"Yes for all"_s);
    pictureMenu.addItem(1015, u"No for all"_s);
    checkedIf(bold(menu.addSubmenu(1035, u"Picture ?"_s, std::move(pictureMenu))), hasPicture);
    menu.addSeparator(1034);

    PopupMenu breakMenu;
    checkedIf(breakMenu.addItem(1014, u"With dividing line"_s), flags.columnBreak == ColumnBreak::WithBar);
    checkedIf(breakMenu.addItem(1013, u"Without dividing line"_s), flags.columnBreak == ColumnBreak::WithoutBar);
    // Takes no mark: for a row without a column break, this whole submenu and its heading stay
    // unchecked.
    breakMenu.addItem(1012, u"Delete col. break"_s);
    checkedIf(bold(menu.addSubmenu(1033, u"Insert Column Break"_s, std::move(breakMenu))),
              flags.columnBreak != ColumnBreak::None);
    menu.addSeparator(1032);

    // run() has no branch for this id, so choosing it does no more than close the menu.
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
    // The line feed goes between lines, so the text does not end in one.
    return lines.join(u'\n');
}

PropertyCommands::PropertyCommands(StructureModel& model, Dialogs& dialogs) : m_model(model), m_dialogs(dialogs) {}

void PropertyCommands::run(int id, int selected) {
    // Tested ahead of every id, so even Help does nothing without a valid row: with 5 rows, 0 to 4
    // pass, while -1 and 5 return here.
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
    // Ids are unique in the table, so the search ends at the first match. 1010 gives the selected
    // row a Checked radio mark, and 1004 does the same for every row. An id found nowhere, such as
    // 0 or the submenu heading 1045, runs off the end without effect.
    for (const PropertyCommand& command : kCommands) {
        if (command.id != id)
            continue;
        if (command.everyRow)
            m_model.changeEveryRow([&](const MenuItem& row) { return withFlags(row, command.change); });
        else
            m_model.replaceStructureRow(selected, withFlags(m_model.structure().row(selected), command.change));
        return;
    }
}

void PropertyCommands::pictureYes(int selected) {
    const MenuItem& row = m_model.structure().row(selected);
    if (row.isSeparator()) {
        m_dialogs.message(u" Separators can't have pictures !"_s, QString::fromUtf8(kMessageTitle));
        return;
    }
    // The changed row is complete before replaceStructureRow() is entered, since it is built as an
    // argument from the old one.
    m_model.replaceStructureRow(selected, withFlags(row, {.picture = ItemPicture::Yes}));
}

void PropertyCommands::pictureYesForAll() {
    // A check mark and a picture share the item's one place beside its text: a row with check style
    // C or R keeps its check mark, and separators have no place at all.
    m_model.changeEveryRow([](const MenuItem& row) {
        const CheckStyle style = row.flags.checkStyle;
        if (row.isSeparator() || style == CheckStyle::Check || style == CheckStyle::Radio)
            return row;
        return withFlags(row, {.picture = ItemPicture::Yes});
    });
    // Shown after every run of this command, whether or not a row was skipped.
    m_dialogs.message(
        u"Checked items which check style is not Picture cant have pictures, because they would owerride "_s
        u"checkmarks, allso separators can't have pictures. To all the rest pictures have been added."_s,
        QString::fromUtf8(kMessageTitle));
}

} // namespace mz
