#pragma once

#include "codegen/CodeTarget.h"
#include "core/Derivation.h"
#include "core/TextFile.h"

#include <cstddef>
#include <string>
#include <vector>

// What the popup menu and system menu generators share: the comment lines and the fragments of VB
// code both write. Internal to codegen.
namespace mz::generator {

/// The comment lines of generated code: an apostrophe and `hyphens` hyphen-minus characters.
std::string dashLine(std::size_t hyphens);
inline constexpr std::size_t kDashA = 122;
inline constexpr std::size_t kDashB = 123;
inline constexpr std::size_t kDashC = 60;
inline constexpr std::size_t kDashD = 96;

/// True for a record with a check mark.
inline bool isCheckable(const ConstructRecord& record) {
    return record.flags.hasCheckMark();
}

/// True for a record that gets a Case: neither a separator nor an item that opens a submenu.
bool isCommand(const ConstructRecord& record);

/// The line of a file's header that names the target; none for VB6.
void addTargetComment(TextBuilder& text, CodeTarget target);

/// "' Handles to the popup menus to display", one handle variable per popup menu and the four
/// variables of the menu code; the variables are counted.
void addMenuVariables(TextBuilder& text, int topMenuNum, CodeTarget target);

/// The structure all items are described in, set up once: an empty line, `comment`, the four counted
/// lines of the With block (its size as the target measures a structure), an empty line.
void addItemInfoBase(TextBuilder& text, const char* comment, CodeTarget target);

/// The block that describes one item and inserts it: ten lines, nine of them code and counted.
/// `checkVariable` is the item's check-state variable (used only for a checkable record).
void addItemBlock(TextBuilder& text, const ConstructRecord& record, const std::string& checkVariable,
                  const std::string& insertLine);

/// The "retval = InsertMenuItem(...)" line that puts an item at its place by position.
std::string insertLine(const std::string& menuName, const std::string& place);

/// The placeholder of a checkable command: the line that flips its check-state variable, then what
/// `between` writes (the user's place and the Stop), then an If block for the two states. Six of its
/// lines are counted, those `between` writes among them.
template <class Between>
void addCheckToggle(TextBuilder& text, const std::string& variable, Between between) {
    text.add("'Do change appropriate variable value now");
    text.addCounted(variable, " = IIf( ", variable, ", ", " False", ", ", " True", ")");
    between();
    text.add("'And for your convinience.....");
    text.addCounted("If ", variable, " = True Then'in case item become unchecked .....");
    text.addCounted("Else 'in case item become checked .....");
    text.addCounted("End If");
}

/// The comment line that marks where the user's code for a command goes.
std::string clickingLine(const ConstructRecord& record);

/// Visits the pictured records in row order with the first element of the picture box array that each
/// takes and whether it takes a pair (two elements, the unchecked picture first).
template <class Visit>
void forEachPicture(const std::vector<ConstructRecord>& records, Visit visit) {
    int index = 0;
    for (const ConstructRecord& record : records) {
        if (!record.flags.hasPicture())
            continue;
        const bool pair = record.flags.hasPicturePair();
        visit(record, index, pair);
        index += pair ? 2 : 1;
    }
}

/// The SetMenuItemBitmaps lines of the pictured records, one per record in row order; a picture pair
/// takes two consecutive elements of the picture box array. `array` is the array as the code names it.
std::vector<std::string> bitmapLines(const std::vector<ConstructRecord>& records, const std::string& array);

/// The picture note: which picture belongs in which element of the array named `array`. Its first
/// three lines are counted.
void addPicturesComment(TextBuilder& text, const std::vector<ConstructRecord>& records, const std::string& array);

/// True when some record shows a picture.
bool hasPictures(const std::vector<ConstructRecord>& records);

} // namespace mz::generator
