/*
 * Decides once, in the constructor, how the bytes of a script are text, then hands them out line
 * by line as UTF-8. Unicode files are converted whole at the start, so nextLine only cuts them up;
 * code-page text stays as raw bytes and is decoded a line at a time in the current page, which is
 * why switchPage can still affect the lines not yet read. The list of pages only grows, so the
 * page index kept in a ScriptLine stays valid for a later call of decode.
 */
#include "formimport/ResourceScriptDecoder.h"

namespace mz {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr int kUtf8CodePage = 65001;

bool startsWith(std::string_view bytes, std::initializer_list<unsigned char> prefix) {
    if (bytes.size() < prefix.size())
        return false;
    std::size_t i = 0;
    // Compared as unsigned char: where char is signed, a byte such as 0xEF would be negative and
    // not equal its prefix value.
    for (const unsigned char b : prefix)
        if (static_cast<unsigned char>(bytes[i++]) != b)
            return false;
    return true;
}

// UTF-16 without a byte order mark: two ASCII characters with their zero bytes, as every resource
// script begins (a comment, a directive or a name).
std::optional<ScriptEncoding> utf16WithoutMark(std::string_view bytes) {
    if (bytes.size() < 4)
        return std::nullopt;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const auto ascii = [](unsigned char b) { return b != 0 && b < 0x80; };
    // Both characters must be ASCII and not NUL, so a run of zero bytes is not taken for UTF-16.
    // Two slashes are 2F 00 2F 00 with the least significant byte first, and 00 2F 00 2F the other
    // way round.
    if (ascii(at(0)) && at(1) == 0 && ascii(at(2)) && at(3) == 0)
        return ScriptEncoding::Utf16LE;
    if (at(0) == 0 && ascii(at(1)) && at(2) == 0 && ascii(at(3)))
        return ScriptEncoding::Utf16BE;
    return std::nullopt;
}

std::string utf16ToUtf8(std::string_view bytes, bool littleEndian) {
    std::string text;
    text.reserve(bytes.size());
    // Reads the two bytes at i, so callers check i + 1 against the size first. The unsigned casts
    // keep bytes above 127 from being sign-extended into the unit.
    const auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(littleEndian ? first | (second << 8) : (first << 8) | second);
    };
    std::size_t i = 0;
    while (i + 1 < bytes.size()) {
        const char32_t unit = unitAt(i);
        i += 2;
        // i already stands on the unit after the high surrogate. The pair D83D DE00 gives 0x10000
        // + 0xF400 + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < bytes.size()) {
            const char32_t low = unitAt(i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // After a high surrogate without its partner i has not moved on, so the unit that follows
        // is decoded in its own right on the next turn.
        appendUtf8(text, unit >= 0xD800 && unit <= 0xDFFF ? kReplacementCharacter : unit);
    }
    // An odd number of bytes leaves one over, which becomes a replacement character instead of
    // vanishing.
    if (i < bytes.size())
        appendUtf8(text, kReplacementCharacter);
    return text;
}

// False for pure ASCII and for empty input, where reading as UTF-8 would change nothing, and false
// as soon as one sequence is malformed.
bool isUtf8BeyondAscii(std::string_view bytes) {
    bool beyondAscii = false;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        if (!decodeUtf8(bytes, pos))
            return false;
        beyondAscii = true;
    }
    return beyondAscii;
}

} // namespace

std::string wellFormedUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t start = pos;
        if (decodeUtf8(bytes, pos)) {
            text.append(bytes.substr(start, pos - start));
        } else {
            appendUtf8(text, kReplacementCharacter);
            // Goes on one byte after the start of the bad sequence, wherever decodeUtf8 left pos.
            // This guarantees progress and keeps the good text behind it: 41 FF 42 becomes A,
            // U+FFFD, B.
            pos = start + 1;
        }
    }
    return text;
}

ResourceScriptDecoder::ResourceScriptDecoder(std::string_view bytes, const CodePage& defaultPage) {
    // Page 0 must be there in all encodings: DEFAULT goes back to it, and lines of Unicode files
    // carry index 0. Only the address is kept, so defaultPage must outlive the decoder.
    m_pages.push_back(ScriptPage{&defaultPage, false, 0, 0});
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF})) {
        m_encoding = ScriptEncoding::Utf8;
        m_text = wellFormedUtf8(bytes.substr(3));
    } else if (startsWith(bytes, {0xFF, 0xFE})) {
        m_encoding = ScriptEncoding::Utf16LE;
        m_text = utf16ToUtf8(bytes.substr(2), true);
    } else if (startsWith(bytes, {0xFE, 0xFF})) {
        m_encoding = ScriptEncoding::Utf16BE;
        m_text = utf16ToUtf8(bytes.substr(2), false);
    } else if (const auto utf16 = utf16WithoutMark(bytes)) {
        m_encoding = *utf16;
        m_text = utf16ToUtf8(bytes, *utf16 == ScriptEncoding::Utf16LE);
    } else {
        m_text = std::string(bytes);
        // Scripts saved as UTF-8 without a mark often leave the pragma to the script that includes
        // them. Text before the first pragma that has characters beyond ASCII and is well-formed UTF-8
        // is taken as UTF-8: text of a code page is almost never well-formed UTF-8 by chance.
        const std::string_view beforePragma = bytes.substr(0, bytes.find("#pragma"));
        if (isUtf8BeyondAscii(beforePragma)) {
            m_pages.push_back(ScriptPage{nullptr, true, kUtf8CodePage, 0});
            m_currentPage = 1;
            m_startsAsUtf8 = true;
        }
    }
}

ScriptLine ResourceScriptDecoder::nextLine() {
    // Callers test atEnd first; at the end this would yield an empty line and still count it. A
    // last line without a line feed runs to the end of the text, and a final line feed adds no
    // empty line after it.
    const std::size_t end = m_text.find('\n', m_position);
    std::string_view line =
        std::string_view(m_text).substr(m_position, end == std::string::npos ? std::string::npos : end - m_position);
    m_position = end == std::string::npos ? m_text.size() : end + 1;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    ++m_lineNumber;
    if (m_encoding != ScriptEncoding::CodePage)
        return ScriptLine{std::string(line), m_lineNumber, 0};
    return ScriptLine{decode(m_currentPage, line, m_lineNumber), m_lineNumber, m_currentPage};
}

void ResourceScriptDecoder::switchPage(std::optional<int> number, std::size_t pragmaLine) {
    // This also covers UTF-16 recognised without a mark, since m_text is already UTF-8 then.
    if (m_encoding != ScriptEncoding::CodePage)
        return;
    if (!number) {
        m_currentPage = 0;
        return;
    }
    // A page that cannot be read is recorded all the same, with no codePage and utf8 false. The
    // fault waits until decode meets a byte above 127, so a script that is plain ASCII from there
    // on still reads.
    ScriptPage page{nullptr, false, *number, pragmaLine};
    if (*number == kUtf8CodePage) {
        page.utf8 = true;
    } else if (const CodePage* known = CodePage::byName(std::to_string(*number)); known && known->isAvailable()) {
        page.codePage = known;
    }
    m_pages.push_back(page);
    m_currentPage = static_cast<std::uint32_t>(m_pages.size() - 1);
}

// pageIndex must come from a ScriptLine or be 0, as it is not checked against the list; line
// serves only the message of the fault.
std::string ResourceScriptDecoder::decode(std::uint32_t pageIndex, std::string_view bytes, std::size_t line) const {
    const ScriptPage& page = m_pages[pageIndex];
    if (page.codePage)
        return page.codePage->toUtf8(bytes);
    if (page.utf8)
        return wellFormedUtf8(bytes);
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            throw ResourceScriptFault(line, "the script is written in code page " + std::to_string(page.number) +
                                                " from line " + std::to_string(page.pragmaLine) +
                                                " on (#pragma code_page), which this program cannot read; it reads " +
                                                CodePage::supportedNames() + " and 65001 (UTF-8)");
    return std::string(bytes);
}

} // namespace mz
