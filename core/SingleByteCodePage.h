#pragma once

#include "core/CodePage.h"

#include <array>
#include <utility>

namespace mz {

/// A code page of one byte per character: ASCII below 0x80 and a table for 0x80 to 0xFF.
class SingleByteCodePage final : public CodePage {
public:
    using HighHalf = std::array<char32_t, 128>;

    SingleByteCodePage(int number, std::string description, const HighHalf& highHalf);

    std::string name() const override { return "windows-" + std::to_string(m_number); }
    int number() const override { return m_number; }
    std::string description() const override { return m_description; }
    bool isDoubleByte() const override { return false; }
    std::size_t characterLength(std::string_view, std::size_t) const override { return 1; }
    std::string toUtf8(std::string_view bytes) const override;
    std::optional<std::string> fromUtf8(std::string_view utf8) const override;

    /// The tables of the supported single-byte pages, from the pages' published definitions.
    static const HighHalf kWindows1250;
    static const HighHalf kWindows1251;
    static const HighHalf kWindows1252;
    static const HighHalf kWindows1253;
    static const HighHalf kWindows1254;

private:
    std::optional<unsigned char> byteOf(char32_t character) const;

    int m_number;
    std::string m_description;
    const HighHalf& m_highHalf;
    std::array<std::pair<char32_t, unsigned char>, 128> m_byCharacter; ///< sorted by character
};

} // namespace mz
