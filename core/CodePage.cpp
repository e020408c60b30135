/*
 * Holds the supported code pages and the text work they share. Lookups reduce a name to its number
 * and search the registry() table, which the listing functions use too. The member functions on
 * text step through it one character at a time and leave the page-specific part to the virtual
 * fromUtf8 and characterLength. decodeUtf8 and appendUtf8 know nothing of pages; fromUtf8Lossy
 * uses the first to find where each character ends.
 */
#include "core/CodePage.h"

#include "core/DoubleByteCodePage.h"
#include "core/SingleByteCodePage.h"
#include "core/VbText.h"

#include <array>

namespace mz {

namespace {

using Bytes = DoubleByteCodePage::ByteSet;

Bytes bytes(std::initializer_list<std::pair<unsigned, unsigned>> ranges) {
    Bytes set;
    for (const auto& [first, last] : ranges)
        set |= DoubleByteCodePage::byteRange(first, last);
    return set;
}

// The lead and trail ranges are the pages' own, as Windows reads them: a lead byte followed by a
// byte of the trail range is one character even where the page assigns none to it.
const std::array<const CodePage*, 9>& registry() {
    // Function-local statics are built on the first call and last until the program ends, so the
    // pointers and references handed out stay valid.
    static const SingleByteCodePage cp1250(1250, "Central European", SingleByteCodePage::kWindows1250);
    static const SingleByteCodePage cp1251(1251, "Cyrillic", SingleByteCodePage::kWindows1251);
    static const SingleByteCodePage cp1252(1252, "Western European", SingleByteCodePage::kWindows1252);
    static const SingleByteCodePage cp1253(1253, "Greek", SingleByteCodePage::kWindows1253);
    static const SingleByteCodePage cp1254(1254, "Turkish", SingleByteCodePage::kWindows1254);
    static const DoubleByteCodePage cp932(932, "Japanese (Shift-JIS)", "CP932", bytes({{0x81, 0x9F}, {0xE0, 0xFC}}),
                                          bytes({{0x40, 0x7E}, {0x80, 0xFC}}));
    static const DoubleByteCodePage cp936(936, "Simplified Chinese (GBK)", "CP936", bytes({{0x81, 0xFE}}),
                                          bytes({{0x40, 0x7E}, {0x80, 0xFE}}));
    static const DoubleByteCodePage cp949(949, "Korean (Unified Hangul)", "CP949", bytes({{0x81, 0xFE}}),
                                          bytes({{0x41, 0x5A}, {0x61, 0x7A}, {0x81, 0xFE}}));
    static const DoubleByteCodePage cp950(950, "Traditional Chinese (Big5)", "CP950", bytes({{0x81, 0xFE}}),
                                          bytes({{0x40, 0x7E}, {0xA1, 0xFE}}));
    // windows1252() picks its page by position 2, so a page put in before cp1252 would change the
    // default.
    static const std::array<const CodePage*, 9> pages = {&cp1250, &cp1251, &cp1252, &cp1253, &cp1254,
                                                         &cp932,  &cp936,  &cp949,  &cp950};
    return pages;
}

// The number a name gives: "windows-949", "cp949" or "949", letters in any case.
std::optional<int> numberOfName(std::string_view name) {
    std::string folded;
    for (const char c : name)
        folded.push_back(vbtext::foldAscii(c));
    std::string_view digits = folded;
    // At most one prefix comes off: "cp949" leaves "949", while "windows-cp949" leaves "cp949" and
    // fails at the letter.
    for (const std::string_view prefix : {"windows-", "cp"})
        if (digits.starts_with(prefix)) {
            digits.remove_prefix(prefix.size());
            break;
        }
    // Five digits keep the number at 99999 or less, so the sum below cannot overflow an int; a
    // leading zero is refused, so "0949" names no page.
    if (digits.empty() || digits.size() > 5 || digits.front() == '0')
        return std::nullopt;
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace

// pos must lie below text.size(), as the first byte is read unchecked. It moves only on success;
// after a failure the caller has to step on itself.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (pos + static_cast<std::size_t>(length) > text.size())
        return std::nullopt;
    // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        value = (value << 6) | (next & 0x3F);
    }
    // Indexed by length, the smallest value that needs that many bytes. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong; surrogates and values past 0x10FFFF are refused too.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    pos += static_cast<std::size_t>(length);
    return value;
}

// The caller must pass a valid character, since neither surrogates nor values past 0x10FFFF are
// checked for. 0x20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string CodePage::fromUtf8Lossy(std::string_view utf8) const {
    if (auto exact = fromUtf8(utf8))
        return *exact;
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        const auto character = decodeUtf8(utf8, pos);
        if (!character) {
            pos = start + 1;
            out.push_back('?');
            continue;
        }
        // A well-formed character the page lacks gives a single "?", however many bytes it took.
        const auto converted = fromUtf8(utf8.substr(start, pos - start));
        out += converted ? *converted : std::string("?");
    }
    return out;
}

std::string CodePage::foldedAsciiCase(std::string_view bytes) const {
    std::string folded(bytes);
    for (std::size_t pos = 0; pos < folded.size();) {
        const std::size_t length = characterLength(folded, pos);
        if (length == 1)
            folded[pos] = vbtext::foldAscii(folded[pos]);
        pos += length;
    }
    return folded;
}

std::size_t CodePage::findLastOf(std::string_view bytes, std::string_view asciiCharacters) const {
    std::size_t found = std::string_view::npos;
    // The scan runs forward and keeps the latest match, because character boundaries are known
    // only from the start: in page 932 the 0x5C of 83 5C is a trail byte and is stepped over.
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = characterLength(bytes, pos);
        if (length == 1 && asciiCharacters.find(bytes[pos]) != std::string_view::npos)
            found = pos;
        pos += length;
    }
    return found;
}

const CodePage& CodePage::windows1252() {
    return *registry()[2];
}

const CodePage* CodePage::byName(std::string_view name) {
    const auto number = numberOfName(name);
    if (!number)
        return nullptr;
    for (const CodePage* page : registry())
        if (page->number() == *number)
            return page;
    return nullptr;
}

std::span<const CodePage* const> CodePage::supported() {
    return registry();
}

std::string CodePage::supportedNames() {
    std::string names;
    for (const CodePage* page : registry())
        names += (names.empty() ? "" : ", ") + page->name();
    return names;
}

std::string CodePage::nameProblem(std::string_view name) {
    // byName also finds pages this system cannot convert, so availability is tested separately.
    const CodePage* page = byName(name);
    if (!page)
        return "unknown code page \"" + std::string(name) + "\"; the supported code pages are " + supportedNames() +
               " (each also as cp1250 or 1250)";
    if (!page->isAvailable())
        return "the code page " + page->name() + " cannot be converted on this system (the C library lacks its module)";
    return {};
}

} // namespace mz
