#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mz {

/// A Windows ANSI code page: the encoding of every text file the program reads and writes and of
/// every text the core holds. Converts to and from UTF-8 at the program's edges.
class CodePage {
public:
    virtual ~CodePage() = default;

    /// The Windows name, e.g. "windows-1252".
    virtual std::string name() const = 0;

    /// Code-page bytes as UTF-8. Every byte sequence converts; a byte the code page leaves
    /// undefined becomes the control character of the same number (U+0081 for 0x81).
    virtual std::string toUtf8(std::string_view bytes) const = 0;

    /// UTF-8 as code-page bytes, or nothing when some character has no place in the code page
    /// (or the input is not valid UTF-8).
    virtual std::optional<std::string> fromUtf8(std::string_view utf8) const = 0;

    /// UTF-8 as code-page bytes with each character the code page cannot hold written as "?".
    std::string fromUtf8Lossy(std::string_view utf8) const;

    /// Windows-1252, the code page of Western systems and the program's default.
    static const CodePage& windows1252();
};

/// Decodes one UTF-8 character at text[pos]; advances pos. Nothing for a malformed sequence.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos);

/// Appends the UTF-8 form of a character.
void appendUtf8(std::string& out, char32_t character);

} // namespace mz
