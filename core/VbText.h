#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

/// True for what may follow a statement: nothing but blanks, or a comment.
inline bool isEmptyOrComment(std::string_view rest) {
    rest = trimLeft(rest);
    return rest.empty() || rest.front() == '\'';
}

/// True for a character that can stand in a name: an ASCII letter or digit, "_", or a code-page
/// character (every byte above 127, so both bytes of a double-byte character count).
inline bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// VB6's rules for the lines of code, as far as the program needs them to find where its code and the
// user's begin and end. The characters they look for (blanks, colons, quotes, apostrophes) are all
// below 0x40, and no double-byte code page uses such a byte as the second half of a character, so
// code-page text is read byte by byte.

/// What follows the keywords when text, after its leading blanks, begins with them: the keywords in
/// any letter case, blanks or tabs between them, each ending where a character follows that cannot
/// stand in a name ("Case 1", "end  select", "Case:"; not "CaseCount"). Nothing when it does not.
std::optional<std::string_view> afterKeywords(std::string_view text, std::initializer_list<std::string_view> keywords);

/// True when text, after its leading blanks, begins with the keywords (see afterKeywords).
inline bool startsWithKeywords(std::string_view text, std::initializer_list<std::string_view> keywords) {
    return afterKeywords(text, keywords).has_value();
}

/// The statements of one line of code as VB6 reads them: the pieces between the colons that separate
/// statements, trimmed of blanks, empty ones left out, up to the line's comment (an apostrophe, or
/// Rem at the start of a statement). String literals are passed over whole, and the ":=" of a named
/// argument separates nothing. A line that continues another is not a line of its own: see
/// endsWithLineContinuation.
std::vector<std::string_view> statementsOf(std::string_view line);

/// True when VB6 joins the next line to this one: it ends in a blank or tab and "_" (blanks after
/// them aside, as the VB6 editor drops them). A comment goes on into the next line this way too.
bool endsWithLineContinuation(std::string_view line);

/// A generated line that ends with a caption or a path, as it can stand in code: when it would end
/// with a line continuation, which would take the next line into its comment, a "." follows it.
std::string withoutLineContinuation(std::string line);

/// True for a line that ends a Sub procedure where VB6 ends it: "End Sub" after leading blanks (any
/// letter case, blanks between the words), then nothing but blanks or a comment.
bool isEndSubLine(std::string_view line);

enum class ProcedureKind { Sub, Function, Property };

/// The head of a procedure as VB6 writes it: Private, Public or Friend or none of them, optionally
/// Static, then "Sub", "Function" or "Property Get", "Let" or "Set", a blank and the name.
struct ProcedureHead {
    ProcedureKind kind = ProcedureKind::Sub;
    std::string_view name; ///< up to a blank, an opening parenthesis or a comment mark
    std::string_view rest; ///< what follows the name
};

/// The head the line begins when it is one; views into the line.
std::optional<ProcedureHead> procedureHeadOf(std::string_view line);

} // namespace mz::vbtext
