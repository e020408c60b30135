/*
 * Derives a row's nesting level and bare caption from its leading hyphens alone.
 */
#include "core/MenuItem.h"

namespace mz {

MenuItem newItem(std::string indentedCaption) {
    return MenuItem{std::move(indentedCaption), ItemFlags{}, CodeSpelling{}};
}

double LevelOf(const std::string& indentedCaption) {
    std::size_t hyphens = 0;
    while (hyphens < indentedCaption.size() && indentedCaption[hyphens] == '-')
        ++hyphens;
    // Six hyphens give 1.5.
    return static_cast<double>(hyphens) / 4.0;
}

std::string CaptionOf(const std::string& indentedCaption) {
    const auto first = indentedCaption.find_first_not_of('-');
    // Empty or all-hyphen text gives an empty caption; hyphens that begin the caption itself are
    // dropped too.
    return first == std::string::npos ? std::string() : indentedCaption.substr(first);
}

bool isSeparatorCaption(const std::string& indentedCaption) {
    // Partial indents match as well, such as "--/separator/".
    return CaptionOf(indentedCaption) == kSeparatorCaption;
}

} // namespace mz
