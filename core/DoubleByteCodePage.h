#pragma once

#include "core/CodePage.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace mz {

/// A code page whose characters take one or two bytes: Shift-JIS (932), GBK (936), Unified Hangul
/// (949) and Big5 (950). Its characters come from the C library's converter (iconv), read once into
/// tables when the page is first used, so a conversion costs one table look-up per character.
class DoubleByteCodePage final : public CodePage {
public:
    using ByteSet = std::bitset<256>;

    /// `iconvName` is the C library's name of the page; `leads` and `trails` are the bytes that
    /// begin a two-byte character and the bytes that may follow one.
    DoubleByteCodePage(int number, std::string description, std::string iconvName, ByteSet leads, ByteSet trails);
    ~DoubleByteCodePage() override;

    std::string name() const override { return "windows-" + std::to_string(m_number); }
    int number() const override { return m_number; }
    std::string description() const override { return m_description; }
    bool isDoubleByte() const override { return true; }
    bool isAvailable() const override;
    std::size_t characterLength(std::string_view bytes, std::size_t pos) const override;
    std::string toUtf8(std::string_view bytes) const override;
    std::optional<std::string> fromUtf8(std::string_view utf8) const override;

    /// The bytes from `first` to `last`, both included.
    static ByteSet byteRange(unsigned first, unsigned last);

private:
    struct Tables;
    const Tables& tables() const;

    int m_number;
    std::string m_description;
    std::string m_iconvName;
    ByteSet m_leads;
    ByteSet m_trails;
    mutable std::once_flag m_built;
    mutable std::unique_ptr<Tables> m_tables;
};

} // namespace mz
