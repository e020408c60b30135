#include "formimport/FormMenuImport.h"

namespace mz {

namespace {

constexpr const char* kFormSeparatorCaption = "-";

template <class Menus>
FormMenuImport importMenus(const Menus& menus, int levelOffset) {
    FormMenuImport result;
    result.rows.reserve(menus.size());
    result.List7.reserve(menus.size());
    for (const FormMenu& menu : menus) {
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

FormMenuImport importAllMenus(const FormMenuScan& scan) {
    return importMenus(scan.menus(), 0);
}

FormMenuImport importTopLevelMenu(const FormMenuScan& scan, std::size_t position) {
    return importMenus(scan.itemsOf(position), 1);
}

std::optional<std::size_t> findTopLevelMenu(const FormMenuScan& scan, std::string_view name, const CodePage& codePage) {
    const auto& top = scan.topLevel();
    for (std::size_t i = 0; i < top.size(); ++i)
        if (scan.menus()[top[i]].name == name)
            return i;
    const std::string folded = codePage.foldedAsciiCase(name);
    for (std::size_t i = 0; i < top.size(); ++i)
        if (codePage.foldedAsciiCase(scan.menus()[top[i]].name) == folded)
            return i;
    return std::nullopt;
}

std::size_t countTopLevelMenusNamed(const FormMenuScan& scan, std::string_view name, const CodePage& codePage) {
    std::size_t count = 0;
    const std::string folded = codePage.foldedAsciiCase(name);
    for (const std::size_t index : scan.topLevel())
        if (codePage.foldedAsciiCase(scan.menus()[index].name) == folded)
            ++count;
    return count;
}

} // namespace mz
