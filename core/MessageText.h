#pragma once

#include <string>
#include <string_view>

namespace mz {

/// Text quoted in a message (UTF-8) with its CR, LF and NUL characters shown as <CR>, <LF> and
/// <NUL>, so that a caption or a path that holds them stays on its line and can be seen.
inline std::string shownInMessage(std::string_view utf8) {
    std::string shown;
    shown.reserve(utf8.size());
    for (const char c : utf8) {
        if (c == '\r')
            shown += "<CR>";
        else if (c == '\n')
            shown += "<LF>";
        else if (c == '\0')
            shown += "<NUL>";
        else
            shown += c;
    }
    return shown;
}

} // namespace mz
