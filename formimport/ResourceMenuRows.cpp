#include "formimport/ResourceMenuRows.h"

#include "core/MapFile.h"

#include <cstdio>

namespace mz {

namespace {

// The first character of a caption that the code page cannot hold, as a problem to name.
std::string characterProblem(const std::string& caption, const CodePage& codePage) {
    std::size_t pos = 0;
    while (pos < caption.size()) {
        const std::size_t start = pos;
        const auto character = decodeUtf8(caption, pos);
        if (!character)
            break;
        const std::string_view one = std::string_view(caption).substr(start, pos - start);
        if (!codePage.fromUtf8(one)) {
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

Availability availabilityOf(ItemAvailability availability) {
    switch (availability) {
    case ItemAvailability::Disabled:
        return Availability::Disabled;
    case ItemAvailability::Grayed:
        return Availability::Grayed;
    case ItemAvailability::Enabled:
        break;
    }
    return Availability::Enabled;
}

} // namespace

MenuRowSpec menuRowSpecOf(const ResourceMenuItem& item, std::string captionBytes) {
    MenuRowSpec spec;
    spec.level = item.level;
    if (item.separator) {
        spec.separator = true;
        return spec;
    }
    spec.caption = std::move(captionBytes);
    spec.checkStyle = item.radio ? CheckStyle::Radio : item.checked ? CheckStyle::Check : CheckStyle::None;
    spec.startsChecked = item.checked;
    spec.availability = item.availability;
    spec.columnBreak = item.columnBreak;
    spec.bold = item.bold;
    return spec;
}

Result<std::vector<MenuRowSpec>> menuRowSpecs(std::span<const ResourceMenuItem> items, const std::string& scriptName,
                                              const CodePage& codePage) {
    std::vector<MenuRowSpec> specs;
    specs.reserve(items.size());
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ResourceMenuItem& item = items[i];
        if (item.separator) {
            specs.push_back(menuRowSpecOf(item, {}));
            continue;
        }
        auto bytes = codePage.fromUtf8(item.caption);
        if (const std::string problem = captionProblem(item, bytes, codePage); !problem.empty()) {
            problems.push_back("row " + std::to_string(i + 1) + " \"" + item.caption + "\" (line " +
                               std::to_string(item.line) + "): " + problem);
            continue;
        }
        specs.push_back(menuRowSpecOf(item, std::move(*bytes)));
    }
    if (!problems.empty()) {
        std::string message =
            "The menu items of \"" + scriptName + "\" cannot be imported, the structure cannot hold these captions:";
        for (const std::string& problem : problems)
            message += "\n" + problem;
        return makeError(ErrorCode::Refused, message);
    }
    return specs;
}

std::vector<ResourceMenuItem> itemsOfAllMenus(const ResourceScript& script) {
    std::vector<ResourceMenuItem> items;
    for (const MenuResource& menu : script.menus)
        items.insert(items.end(), menu.items.begin(), menu.items.end());
    return items;
}

std::vector<ResourceMenuItem> submenuItems(const MenuResource& menu, std::size_t index) {
    std::vector<ResourceMenuItem> items;
    if (index >= menu.items.size() || !menu.items[index].popup)
        return items;
    const int level = menu.items[index].level;
    for (std::size_t i = index + 1; i < menu.items.size() && menu.items[i].level > level; ++i) {
        items.push_back(menu.items[i]);
        items.back().level -= level + 1;
    }
    return items;
}

MenuItem menuItemOf(const MenuRowSpec& spec) {
    std::string indented;
    for (int i = 0; i < spec.level; ++i)
        indented += kIndentPrefix;
    if (spec.separator)
        return newItem(indented + kSeparatorCaption);
    indented += spec.caption;
    ItemFlags flags;
    flags.checkStyle = spec.checkStyle;
    flags.columnBreak = spec.columnBreak;
    flags.availability = availabilityOf(spec.availability);
    flags.weight = spec.bold ? Weight::Bold : Weight::Normal;
    if (spec.checkStyle != CheckStyle::None)
        flags.startState = spec.startsChecked ? StartState::Checked : StartState::Unchecked;
    return MenuItem{std::move(indented), flags, {}};
}

std::vector<MenuItem> menuItemsOf(std::span<const MenuRowSpec> specs) {
    std::vector<MenuItem> items;
    items.reserve(specs.size());
    for (const MenuRowSpec& spec : specs)
        items.push_back(menuItemOf(spec));
    return items;
}

} // namespace mz
