#pragma once

#include <string>
#include <string_view>

namespace mz::vbtext {

/// Forms are indented with blanks by the VB6 IDE and with tabs by some other tools; both count.
inline bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

inline std::string_view trimLeft(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    return text.substr(start);
}

inline std::string_view trimRight(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    return text.substr(0, end);
}

inline std::string_view trim(std::string_view text) {
    return trimRight(trimLeft(text));
}

/// Folds ASCII letters only: the bytes above 127 are code-page characters (or halves of double-byte
/// ones) and are compared as they stand.
inline char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    return true;
}

/// True when text starts with word and the word ends there (end of text or a blank follows).
inline bool startsWithWord(std::string_view text, std::string_view word) {
    return text.starts_with(word) && (text.size() == word.size() || isBlank(text[word.size()]));
}

} // namespace mz::vbtext
