/*
 * Turns the items of a resource menu into rows of the structure, and chooses which items an import
 * takes. The functions at the end copy items out of a script or a menu in script order;
 * menuItemsOf takes such a list, converts the captions to code-page bytes and builds the rows
 * through menuItemOf. The result is all or nothing: the row count is checked first, then the
 * captions, then the size of the map file the finished rows would make, and a failure at any stage
 * returns an error in place of the rows.
 */
#include "formimport/ResourceMenuRows.h"

#include "core/ItemCodes.h"
#include "core/MapFile.h"
#include "core/TextFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace mz {

namespace {

// The first character of a caption that the code page cannot hold, as a problem to name.
std::string characterProblem(const std::string& caption, const CodePage& codePage) {
    // Tests the characters one at a time: decodeUtf8 moves pos past a character, so the bytes from
    // start to pos are that character alone.
    std::size_t pos = 0;
    while (pos < caption.size()) {
        const std::size_t start = pos;
        const auto character = decodeUtf8(caption, pos);
        // Malformed UTF-8 gives no character to name, so the search stops and the general message
        // below is used.
        if (!character)
            break;
        const std::string_view one = std::string_view(caption).substr(start, pos - start);
        if (!codePage.fromUtf8(one)) {
            // Sixteen bytes are enough: "U+", at most eight hex digits and the closing NUL take
            // eleven. The euro sign prints as U+20AC.
            char number[16];
            std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(*character));
            return "the code page " + codePage.name() + " cannot hold the character \"" + std::string(one) + "\" (" +
                   number + ")";
        }
    }
    return "the code page " + codePage.name() + " cannot hold the caption";
}

// Why a caption cannot become a row, or empty when it can.
std::string captionProblem(const ResourceMenuItem& item, const std::optional<std::string>& bytes,
                           const CodePage& codePage) {
    // This test comes first because the switch below reads *bytes, which holds nothing after a
    // failed conversion.
    if (!bytes)
        return characterProblem(item.caption, codePage);
    switch (unstorableCaptionOf(*bytes)) {
    case UnstorableCaption::Quote:
        return "a caption cannot hold a double-quote character";
    case UnstorableCaption::LineBreak:
        return "a caption cannot hold a line break";
    case UnstorableCaption::Nul:
        return "a caption cannot hold a NUL byte";
    case UnstorableCaption::RowsEnd:
        // Only a row of exactly "GS" ends a map file's rows; an indented one is a caption.
        if (item.level == 0)
            return "a caption cannot be exactly \"GS\"";
        break;
    case UnstorableCaption::None:
        break;
    }
    return {};
}

Error importRefusal(const std::string& scriptName, const std::string& why) {
    return makeError(ErrorCode::Refused, "The resource script \"" + scriptName + "\" cannot be imported: " + why);
}

// The rows are refused, as a form's import refuses them, when a map file could not hold them all.
std::optional<Error> rowCountRefusal(std::size_t rows, const std::string& scriptName) {
    if (rows <= static_cast<std::size_t>(kMaxMapFileRows))
        return std::nullopt;
    return importRefusal(scriptName, "it gives " + std::to_string(rows) + " rows, and a map file holds at most " +
                                         std::to_string(kMaxMapFileRows) + ".");
}

// Adds the fixed bytes of a map file to what mapFileRowBytes gives for the four texts of a row. A
// total of exactly the limit still passes.
std::optional<Error> mapSizeRefusal(const std::vector<MenuItem>& rows, const std::string& scriptName) {
    std::uint64_t bytes = kMapFileFrameBytes;
    for (const MenuItem& row : rows) {
        const StructureRow codes = codesOf(row);
        bytes += mapFileRowBytes(codes.IndentedCaption.size() + codes.TypeCode.size() + codes.StateCode.size() +
                                 codes.PictureFlag.size());
    }
    if (bytes <= kMapFileReadLimit.bytes)
        return std::nullopt;
    return importRefusal(scriptName, "its " + std::to_string(rows.size()) + " rows would make a map file of " +
                                         std::to_string(bytes) + " bytes, more than a map file may hold (" +
                                         megabytesText(kMapFileReadLimit.bytes) + ").");
}

} // namespace

// Checks nothing itself: the caption must already have passed captionProblem, and the level must
// not be negative. At level 2 the caption Open becomes "--------Open".
MenuItem menuItemOf(const ResourceMenuItem& item, std::string captionBytes) {
    std::string indented;
    indented.reserve(std::strlen(kIndentPrefix) * static_cast<std::size_t>(item.level) + captionBytes.size());
    for (int i = 0; i < item.level; ++i)
        indented += kIndentPrefix;
    // Returns before captionBytes is used, so a caller may pass an empty string for a separator.
    if (item.separator)
        return newItem(indented + kSeparatorCaption);
    indented += captionBytes;
    ItemFlags flags;
    // Radio wins over checked: an item with both is a radio item that starts checked, one with
    // radio alone starts unchecked, and one with checked alone gets the check mark.
    flags.checkStyle = item.radio ? CheckStyle::Radio : item.checked ? CheckStyle::Check : CheckStyle::None;
    if (flags.checkStyle != CheckStyle::None)
        flags.startState = item.checked ? StartState::Checked : StartState::Unchecked;
    flags.columnBreak = item.columnBreak;
    flags.availability = item.availability;
    flags.weight = item.bold ? Weight::Bold : Weight::Normal;
    return MenuItem{std::move(indented), flags, {}};
}

Result<std::vector<MenuItem>> menuItemsOf(std::span<const ResourceMenuItem> items, const std::string& scriptName,
                                          const CodePage& codePage) {
    // Done before the loop, so a list that is too long costs no conversion and no allocation of
    // rows.
    if (auto refusal = rowCountRefusal(items.size(), scriptName))
        return *refusal;
    std::vector<MenuItem> rows;
    rows.reserve(items.size());
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ResourceMenuItem& item = items[i];
        if (item.separator) {
            rows.push_back(menuItemOf(item, {}));
            continue;
        }
        auto bytes = codePage.fromUtf8(item.caption);
        if (const std::string problem = captionProblem(item, bytes, codePage); !problem.empty()) {
            problems.push_back("row " + std::to_string(i + 1) + " \"" + item.caption + "\" (line " +
                               std::to_string(item.line) + "): " + problem);
            // The row is left out, so rows no longer matches items by index; a single problem
            // makes the whole call fail below, so the short list is not returned.
            continue;
        }
        // bytes holds a value here, since captionProblem returns a non-empty text when the
        // conversion failed.
        rows.push_back(menuItemOf(item, std::move(*bytes)));
    }
    if (!problems.empty()) {
        std::string message =
            "The menu items of \"" + scriptName + "\" cannot be imported, the structure cannot hold these captions:";
        for (const std::string& problem : problems)
            message += "\n" + problem;
        return makeError(ErrorCode::Refused, message);
    }
    if (auto refusal = mapSizeRefusal(rows, scriptName))
        return *refusal;
    return rows;
}

std::vector<ResourceMenuItem> itemsOfAllMenus(const ResourceScript& script) {
    std::vector<ResourceMenuItem> items;
    for (const MenuResource& menu : script.menus)
        items.insert(items.end(), menu.items.begin(), menu.items.end());
    return items;
}

std::vector<ResourceMenuItem> itemsOfMenu(const MenuResource& menu) {
    // The emptiness test must come first, since items[0] and begin() + 1 need an item. A POPUP at
    // level 0 followed by levels 1, 1 gives those two items at level 0; one more item at level 0
    // makes the menu come back whole. For a POPUP with nothing in it all_of is true and the result
    // is empty.
    if (!menu.items.empty() && menu.items[0].popup &&
        std::all_of(menu.items.begin() + 1, menu.items.end(),
                    [](const ResourceMenuItem& item) { return item.level > 0; }))
        return submenuItems(menu, 0);
    return menu.items;
}

std::vector<ResourceMenuItem> submenuItems(const MenuResource& menu, std::size_t index) {
    std::vector<ResourceMenuItem> items;
    if (index >= menu.items.size() || !menu.items[index].popup)
        return items;
    const int level = menu.items[index].level;
    // The submenu ends at the first item that is not deeper than the POPUP. With levels 0, 1, 2,
    // 1, 0 and index 0, the three middle items are taken and become 0, 1, 0. The same condition
    // keeps a new level from falling below 0.
    for (std::size_t i = index + 1; i < menu.items.size() && menu.items[i].level > level; ++i) {
        items.push_back(menu.items[i]);
        items.back().level -= level + 1;
    }
    return items;
}

} // namespace mz
