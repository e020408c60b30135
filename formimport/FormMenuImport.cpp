/*
 * Turns the menus found by a FormMenuScan into structure rows, with one Click procedure head per
 * row. Both imports go through importMenus, which first has sizeRefusal add up the result from the
 * menus alone and only then builds the rows. A level offset lets the same code serve the whole
 * form (0) and the items of one top-level menu (1). The name lookups work on positions in
 * topLevel(), which is what importTopLevelMenu takes.
 */
#include "formimport/FormMenuImport.h"

#include "core/ItemCodes.h"
#include "core/MapFile.h"

#include <algorithm>

namespace mz {

namespace {

constexpr const char* kFormSeparatorCaption = "-";

// The rows' count and their map file's size, summed from the menus alone, before any row is built.
template <class Menus>
std::optional<Error> sizeRefusal(const Menus& menus, int levelOffset, const std::string& formName) {
    const auto refused = [&](const std::string& why) {
        return makeError(ErrorCode::Refused, "The form \"" + formName + "\" cannot be imported: " + why);
    };
    // Checked before the loop below, so the number of menus it sums is bounded.
    if (menus.size() > static_cast<std::size_t>(kMaxMapFileRows))
        return refused("it gives " + std::to_string(menus.size()) + " rows, and a map file holds at most " +
                       std::to_string(kMaxMapFileRows) + ".");
    // The code lengths come from a real row built by importedRow, so the estimate follows whatever
    // codes that function sets; they are the same for every menu.
    const StructureRow importedCodes = codesOf(importedRow(FormMenu{}, 0));
    const std::uint64_t codes =
        importedCodes.TypeCode.size() + importedCodes.StateCode.size() + importedCodes.PictureFlag.size();
    std::uint64_t bytes = kMapFileFrameBytes;
    int deepest = 0;
    for (const FormMenu& menu : menus) {
        const int level = menu.level - levelOffset;
        deepest = std::max(deepest, level);
        const std::uint64_t caption =
            menu.caption == kFormSeparatorCaption ? std::string_view(kSeparatorCaption).size() : menu.caption.size();
        // Must count the text importedRow builds: a menu at level 3 with the caption "Open" gives
        // 4 * 3 + 4 = 16 bytes, plus the codes. The sum is 64-bit because deep nesting can run to
        // gigabytes.
        bytes += mapFileRowBytes(4 * static_cast<std::uint64_t>(level) + caption + codes);
    }
    if (bytes > kMapFileReadLimit.bytes)
        return refused("its " + std::to_string(menus.size()) + " rows, nested up to " + std::to_string(deepest) +
                       " levels deep, would make a map file of " + std::to_string(bytes) +
                       " bytes, more than a map file may hold (" + megabytesText(kMapFileReadLimit.bytes) +
                       "). Each level puts four characters before a caption.");
    return std::nullopt;
}

template <class Menus>
Result<FormMenuImport> importMenus(const Menus& menus, int levelOffset, const std::string& formName) {
    // Has to come before the reserves and the loop, which would already allocate for a form that
    // is refused.
    if (auto refusal = sizeRefusal(menus, levelOffset, formName))
        return *refusal;
    FormMenuImport result;
    result.rows.reserve(menus.size());
    result.List7.reserve(menus.size());
    for (const FormMenu& menu : menus) {
        // Both lists grow in the same pass, which keeps entry i of List7 the head for row i.
        result.rows.push_back(importedRow(menu, menu.level - levelOffset));
        result.List7.push_back(clickProcedureHead(menu.name));
    }
    return result;
}

} // namespace

std::string clickProcedureHead(std::string_view menuName) {
    std::string head = "Private Sub ";
    head.append(menuName);
    head.append("_Click()");
    return head;
}

MenuItem importedRow(const FormMenu& menu, int level) {
    std::string indented;
    indented.reserve(4 * static_cast<std::size_t>(level) + menu.caption.size());
    for (int i = 0; i < level; ++i)
        indented += kIndentPrefix;
    indented += menu.caption == kFormSeparatorCaption ? std::string(kSeparatorCaption) : menu.caption;
    // The codes "SC ", "EN ", "No": a plain check style, enabled, normal weight, no picture.
    ItemFlags flags;
    flags.checkStyle = CheckStyle::Check;
    return MenuItem{std::move(indented), flags, {}};
}

Result<FormMenuImport> importAllMenus(const FormMenuScan& scan) {
    return importMenus(scan.menus(), 0, scan.formName());
}

Result<FormMenuImport> importTopLevelMenu(const FormMenuScan& scan, std::size_t position) {
    // The items' levels start at 1 below their top-level menu, so the offset 1 brings them to 0
    // and none goes negative. A position past the last gives an empty span and so an import
    // without rows.
    return importMenus(scan.itemsOf(position), 1, scan.formName());
}

std::optional<std::size_t> findTopLevelMenu(const FormMenuScan& scan, std::string_view name, const CodePage& codePage) {
    const auto& top = scan.topLevel();
    for (std::size_t i = 0; i < top.size(); ++i)
        if (scan.menus()[top[i]].name == name)
            return i;
    // Reached only when no name matches exactly. With top-level menus "MNUFILE" and "mnuFile",
    // asking for "mnuFile" gives position 1 from the first loop; a folded comparison alone would
    // stop at 0.
    const std::string folded = codePage.foldedAsciiCase(name);
    for (std::size_t i = 0; i < top.size(); ++i)
        if (codePage.foldedAsciiCase(scan.menus()[top[i]].name) == folded)
            return i;
    return std::nullopt;
}

// Compares folded names only, so it can count more than one even where findTopLevelMenu found a
// single exact match.
std::size_t countTopLevelMenusNamed(const FormMenuScan& scan, std::string_view name, const CodePage& codePage) {
    std::size_t count = 0;
    const std::string folded = codePage.foldedAsciiCase(name);
    for (const std::size_t index : scan.topLevel())
        if (codePage.foldedAsciiCase(scan.menus()[index].name) == folded)
            ++count;
    return count;
}

} // namespace mz
