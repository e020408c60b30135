#include "core/CodePage.h"

#include <array>

namespace mz {

namespace {

// Windows-1252 differs from ISO 8859-1 only in 0x80..0x9F. The five bytes it leaves undefined keep
// their own numbers so that every byte of a user's file survives a round trip through UTF-8.
constexpr std::array<char32_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t windows1252Character(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

std::optional<unsigned char> windows1252Byte(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<unsigned char>(character);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == character)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

class Windows1252 final : public CodePage {
public:
    std::string name() const override { return "windows-1252"; }

    std::string toUtf8(std::string_view bytes) const override {
        std::string out;
        out.reserve(bytes.size() + bytes.size() / 8);
        for (const char byte : bytes)
            appendUtf8(out, windows1252Character(static_cast<unsigned char>(byte)));
        return out;
    }

    std::optional<std::string> fromUtf8(std::string_view utf8) const override {
        std::string out;
        out.reserve(utf8.size());
        std::size_t pos = 0;
        while (pos < utf8.size()) {
            const auto character = decodeUtf8(utf8, pos);
            if (!character)
                return std::nullopt;
            const auto byte = windows1252Byte(*character);
            if (!byte)
                return std::nullopt;
            out.push_back(static_cast<char>(*byte));
        }
        return out;
    }
};

} // namespace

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
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        value = (value << 6) | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    pos += static_cast<std::size_t>(length);
    return value;
}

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
        const auto converted = fromUtf8(utf8.substr(start, pos - start));
        out += converted ? *converted : std::string("?");
    }
    return out;
}

const CodePage& CodePage::windows1252() {
    static const Windows1252 instance;
    return instance;
}

} // namespace mz
