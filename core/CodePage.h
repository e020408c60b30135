#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mz {

/// A Windows ANSI code page: the encoding of every text file the program reads and writes and of
/// every text the core holds. Converts to and from UTF-8 at the program's edges.
///
/// The single-byte pages (1250 to 1254) map every byte: a byte the page leaves undefined becomes
/// the control character of its number (U+0081 for 0x81), or, where that number is no control
/// character (0xAA, 0xD2 and 0xFF of windows-1253), the stand-in character kUndefinedByte + byte.
/// The double-byte pages (932, 936, 949, 950) give every byte sequence a text too: a lead byte
/// followed by a byte of the page's trail range is one character; where the page defines no
/// character for it, or for a single byte, each byte becomes its stand-in. So every byte sequence
/// converts to valid UTF-8, display never fails, and fromUtf8 turns the stand-ins back into their
/// bytes: a round trip keeps every byte. (A double-byte character that the page defines twice, as
/// 932 does for some NEC and IBM characters, comes back as the page's preferred bytes for it.)
class CodePage {
public:
    virtual ~CodePage() = default;

    /// The Windows name, e.g. "windows-1252" or "windows-949".
    virtual std::string name() const = 0;
    /// The code page's number, e.g. 1252.
    virtual int number() const = 0;
    /// The languages it serves, e.g. "Western European", for a list to choose a page from.
    virtual std::string description() const = 0;
    /// True for the pages whose characters take one or two bytes (932, 936, 949, 950).
    virtual bool isDoubleByte() const = 0;
    /// False when this system cannot convert the page (its C library lacks the page's conversion
    /// module): then only ASCII converts and every other byte shows as its stand-in.
    virtual bool isAvailable() const { return true; }

    /// The number of bytes of the character that starts at bytes[pos] (pos < bytes.size()): 2 for a
    /// lead byte followed by a byte of the page's trail range, else 1.
    virtual std::size_t characterLength(std::string_view bytes, std::size_t pos) const = 0;

    /// Code-page bytes as UTF-8. Every byte sequence converts (see above).
    virtual std::string toUtf8(std::string_view bytes) const = 0;

    /// UTF-8 as code-page bytes, or nothing when some character has no place in the code page
    /// (or the input is not valid UTF-8).
    virtual std::optional<std::string> fromUtf8(std::string_view utf8) const = 0;

    /// UTF-8 as code-page bytes with each character the code page cannot hold written as "?".
    std::string fromUtf8Lossy(std::string_view utf8) const;

    /// The text with every ASCII letter that is a character of its own folded to lower case; the
    /// bytes of a double-byte character stay as they are, since a trail byte can look like a letter.
    std::string foldedAsciiCase(std::string_view bytes) const;

    /// The position of the last character of bytes that is one of the ASCII characters given;
    /// std::string_view::npos when there is none. A trail byte that looks like one of them (0x5C,
    /// "\", is a trail byte of many Shift-JIS, GBK and Big5 characters) is not a match.
    std::size_t findLastOf(std::string_view bytes, std::string_view asciiCharacters) const;

    /// Windows-1252, the code page of Western systems and the program's default.
    static const CodePage& windows1252();

    /// The supported page that the name stands for: "windows-1250", "cp1250" or "1250" (letters in
    /// any case), and so for every supported number; nothing for any other name.
    static const CodePage* byName(std::string_view name);

    /// The supported pages, single-byte first, each in the order of its number.
    static std::span<const CodePage* const> supported();

    /// The names of the supported pages, joined by ", ", for messages and help texts.
    static std::string supportedNames();

    /// What is wrong with a name given for a page (UTF-8, without an end mark): an unknown name, with
    /// the supported names, or a page this system cannot convert; empty when byName finds a page that
    /// is available.
    static std::string nameProblem(std::string_view name);

    /// The first of the 256 stand-in characters (plane 16's private use area): byte b that a page
    /// leaves undefined, where no control character of its number stands for it, becomes
    /// kUndefinedByte + b.
    static constexpr char32_t kUndefinedByte = 0x10FF00;
};

/// Decodes one UTF-8 character at text[pos]; advances pos. Nothing for a malformed sequence.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos);

/// Appends the UTF-8 form of a character.
void appendUtf8(std::string& out, char32_t character);

} // namespace mz
