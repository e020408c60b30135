/*
 * Supplies the check that guards the generators and the VB fragments they assemble.
 * generatorRefusal gives the reason to turn a structure down before code is written from it; the
 * mz::generator functions append lines to the caller's TextBuilder or return single lines. The
 * generated code describes its items in one shared variable, mii1, so addMenuVariables has to come
 * before addItemInfoBase, and that before the first addItemBlock. The picture elements in the code
 * and in the notes both come from forEachPicture.
 */
#include "codegen/GeneratorSteps.h"

#include "codegen/Generators.h"
#include "codegen/ItemFlagTexts.h"
#include "core/StructureValidator.h"

namespace mz {

namespace {

constexpr const char* kNoRowsMessage = " No items in list box, ending....";
constexpr const char* kNotSavedMessage =
    "Structure is not saved jet, save it and then countinue. If the structure was sucked from vb menus, repeat the "
    "whole process again, starting from sucking. ";

} // namespace

// The first failing check decides the message, and validateStructure runs only on a structure that
// has rows and an identifier.
std::optional<std::string> generatorRefusal(const MenuStructure& structure, const CodePage& codePage) {
    if (structure.empty())
        return kNoRowsMessage;
    if (structure.mapFileUniqueID().empty())
        return kNotSavedMessage;
    if (const auto problems = validateStructure(structure, codePage); !problems.empty())
        return structureRefusalMessage(problems);
    return std::nullopt;
}

} // namespace mz

namespace mz::generator {

std::string dashLine(std::size_t hyphens) {
    return "'" + std::string(hyphens, '-');
}

bool isCommand(const ConstructRecord& record) {
    return !record.isSeparator() && record.ItemSubMenu == 0;
}

void addTargetComment(TextBuilder& text, CodeTarget target) {
    if (const auto comment = targetCommentLine(target))
        text.add(*comment);
}

// Menus count from 1, matching the hPopupMenu names addItemBlock writes for submenus: topMenuNum 2
// declares hPopupMenu1 and hPopupMenu2, and 0 declares none.
void addMenuVariables(TextBuilder& text, int topMenuNum, CodeTarget target) {
    text.add("' Handles to the popup menus to display");
    for (int m = 1; m <= topMenuNum; ++m)
        text.addCounted("Dim hPopupMenu", std::to_string(m), " As ", handleType(target));
    text.addCounted("Dim mii1 As MENUITEMINFO ' Structure that will describe menu items");
    text.addCounted("Dim curpos As POINT_TYPE  ' holds the current mouse coordinates");
    text.addCounted("Dim menusel As Long       ' ID of what the user selected in the popup menu");
    text.addCounted("Dim retval As Long        ' generic return value");
}

void addItemInfoBase(TextBuilder& text, const char* comment, CodeTarget target) {
    text.add("");
    text.add(comment);
    text.addCounted("With mii1");
    // Len leaves out the padding that 64-bit hosts put between the structure's members; LenB is the
    // size in memory, which the menu functions check.
    text.addCounted(target == CodeTarget::VBA7 ? ".cbSize = LenB(mii1)' The size of this structure."
                                               : ".cbSize = Len(mii1)' The size of this structure.");
    // The menu functions read only the members that fMask selects. As the mask is set once for all
    // items, each item block has to fill the members of all four groups.
    text.addCounted(
        ".fMask = MIIM_STATE Or MIIM_ID Or MIIM_TYPE Or MIIM_SUBMENU' Which elements of the structure to use.");
    text.addCounted("End With");
    text.add("");
}

void addItemBlock(TextBuilder& text, const ConstructRecord& record, const std::string& checkVariable,
                  const std::string& insert) {
    text.addCounted("With mii1'(", record.CompletePath, ")");
    text.addCounted(".fType =", itemTypeText(record));
    // The check state is read when the generated code runs: IIf adds MFS_CHECKED (&H8) or
    // MFS_UNCHECKED (&H0) to the item's fixed state bits.
    if (isCheckable(record))
        text.addCounted(".fState =", itemStateText(record.flags), " Or IIf( ", checkVariable, ", ", " MFS_CHECKED",
                        ", ", " MFS_UNCHECKED", ")");
    else
        text.addCounted(".fState =", itemStateText(record.flags));
    text.addCounted(".wID =", std::to_string(record.ItemMagicNum));
    text.addCounted(".dwTypeData =\"", record.Caption, "\"");
    text.addCounted(".cch = Len(\"", record.Caption, "\")");
    // The zero has to be written out, because mii1 still holds the previous item's values and
    // could otherwise hang that item's submenu under this one too.
    if (record.ItemSubMenu > 0)
        text.addCounted(".hSubMenu = hPopupMenu", std::to_string(record.ItemSubMenu));
    else
        text.addCounted(".hSubMenu = 0");
    text.addCounted("End With");
    text.addCounted(insert);
    text.add("");
}

std::string insertLine(const std::string& menuName, const std::string& place) {
    return "retval = InsertMenuItem(" + menuName + "," + place + ",1, mii1" + ")";
}

std::string clickingLine(const ConstructRecord& record) {
    return "'Here is the place to put the code to be executed clicking:  " + record.CompletePath + ".";
}

bool hasPictures(const std::vector<ConstructRecord>& records) {
    for (const auto& record : records)
        if (record.flags.hasPicture())
            return true;
    return false;
}

// For a single picture, a pair and another single picture the elements are 0 and 0, 1 and 2, 3 and
// 3, so a single picture serves both states. Items are found by ItemMagicNum, the number
// addItemBlock writes as .wID, since the flag argument 1 lacks MF_BYPOSITION (&H400).
std::vector<std::string> bitmapLines(const std::vector<ConstructRecord>& records, const std::string& array) {
    std::vector<std::string> lines;
    forEachPicture(records, [&](const ConstructRecord& record, int index, bool pair) {
        // With a pair the first element is the unchecked picture, the second the checked one.
        const int checkedIndex = pair ? index + 1 : index;
        lines.push_back("retval = SetMenuItemBitmaps(" + record.MenuName + "," + std::to_string(record.ItemMagicNum) +
                        ",1, " + array + "(" + std::to_string(index) + ")," + array + "(" +
                        std::to_string(checkedIndex) + "))");
    });
    return lines;
}

// Has to get the same records in the same order as bitmapLines, or the notes name other elements
// than the code uses.
void addPicturesComment(TextBuilder& text, const std::vector<ConstructRecord>& records, const std::string& array) {
    text.addCounted("'You have choosen to have some pics on your menu");
    text.addCounted("'so you have to put following array of picture controls into your projects.");
    text.addCounted("'Comments which picture fits into specific array element are allso here.");
    forEachPicture(records, [&](const ConstructRecord& record, int index, bool pair) {
        if (pair) {
            text.add("'", array, "(", std::to_string(index), ")", " = (", record.CompletePath, ")", " ,When UnChecked");
            text.add("'", array, "(", std::to_string(index + 1), ")", " = (", record.CompletePath, ")",
                     " ,When Checked");
        } else {
            text.add("'", array, "(", std::to_string(index), ")", " = (", record.CompletePath, ")");
        }
    });
}

} // namespace mz::generator
