#pragma once

#include "core/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mz {

/// A fault in a resource script: what is wrong and the 1-based line it is on. The reader's parts
/// throw it among themselves; readResourceScript turns it into an error value naming the script, so
/// it never leaves the library.
class ResourceScriptFault : public std::runtime_error {
public:
    ResourceScriptFault(std::size_t line, const std::string& what) : std::runtime_error(what), m_line(line) {}
    std::size_t line() const { return m_line; }

private:
    std::size_t m_line;
};

/// How the bytes of a resource script are text.
enum class ScriptEncoding {
    CodePage, ///< text of a code page, switched by #pragma code_page
    Utf8,     ///< UTF-8 behind a byte order mark
    Utf16LE,  ///< UTF-16, least significant byte first (a byte order mark, or ASCII with zero bytes)
    Utf16BE,  ///< UTF-16, most significant byte first
};

/// The code page one stretch of a script is written in.
struct ScriptPage {
    const CodePage* codePage = nullptr; ///< nullptr for UTF-8 and for a page this program cannot read
    bool utf8 = false;
    int number = 0;             ///< the number the pragma gave; 0 for the page the reading starts in
    std::size_t pragmaLine = 0; ///< 1-based line of that pragma; 0 for the start
};

/// One physical line of a script as UTF-8, with the page its bytes were read in.
struct ScriptLine {
    std::string text;
    std::size_t number = 0; ///< 1-based
    std::uint32_t page = 0; ///< index into ResourceScriptDecoder::pages()
};

/// Turns a script's bytes into lines of UTF-8. A byte order mark (UTF-8, UTF-16 either way round)
/// fixes the encoding for the whole file; without one, UTF-16 is recognised by the zero bytes of its
/// first two characters, and anything else is code-page text, read in the default page until a
/// #pragma code_page switches it (65001 is UTF-8; DEFAULT goes back to the default page); text
/// before the first pragma that is well-formed UTF-8 beyond ASCII is read as UTF-8. Each line
/// is decoded when it is read, so a switch takes effect from the line after the pragma: a trail byte
/// 0x5C of a Shift-JIS character is part of its character, never a backslash, by the time the text
/// is looked at. UTF-8 that is not well formed and unpaired UTF-16 surrogates become U+FFFD.
class ResourceScriptDecoder {
public:
    ResourceScriptDecoder(std::string_view bytes, const CodePage& defaultPage);

    ScriptEncoding encoding() const { return m_encoding; }
    /// Code-page text that is read as UTF-8 from its start, since it is UTF-8 up to its first pragma.
    bool startsAsUtf8() const { return m_startsAsUtf8; }
    bool atEnd() const { return m_position >= m_text.size(); }

    /// The next line (without its CR LF or LF). Throws a fault when the line holds bytes above 127
    /// in a page this program cannot read.
    ScriptLine nextLine();

    /// A #pragma code_page on the given line: the page for the lines after it (nothing: DEFAULT).
    /// Ignored in a file with a byte order mark, which wins over the pragma.
    void switchPage(std::optional<int> number, std::size_t pragmaLine);

    /// Every page the reading has used; a line's page indexes this list. Page 0 is the default page,
    /// which also decodes the \x escapes of narrow strings in UTF-8 and UTF-16 files.
    const std::vector<ScriptPage>& pages() const { return m_pages; }

    /// Bytes of a page as UTF-8 (the \x and octal escapes of a narrow string are bytes of its page).
    /// Throws a fault naming line when the page cannot be read here and a byte is above 127.
    std::string decode(std::uint32_t page, std::string_view bytes, std::size_t line) const;

private:
    ScriptEncoding m_encoding = ScriptEncoding::CodePage;
    std::string m_text; ///< UTF-8 for the Unicode encodings, the bytes themselves for code-page text
    std::size_t m_position = 0;
    std::size_t m_lineNumber = 0;
    std::vector<ScriptPage> m_pages;
    std::uint32_t m_currentPage = 0;
    bool m_startsAsUtf8 = false;
};

/// UTF-8 with every malformed sequence replaced by U+FFFD.
std::string wellFormedUtf8(std::string_view bytes);

} // namespace mz
