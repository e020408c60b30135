#include "core/DoubleByteCodePage.h"

#include <array>
#include <iconv.h>
#include <unordered_map>
#include <unordered_set>

namespace mz {

namespace {

// Lies above 0x10FFFF, the last Unicode code point, so it cannot clash with a decoded character.
constexpr char32_t kNone = 0xFFFFFFFF;

// One iconv conversion descriptor, closed with its owner.
class Converter {
public:
    Converter(const char* to, const char* from) : m_descriptor(iconv_open(to, from)) {}
    ~Converter() {
        if (valid())
            iconv_close(m_descriptor);
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_descriptor != reinterpret_cast<iconv_t>(-1); }

    /// The whole input converted, or nothing when some of it does not convert.
    std::optional<std::string> convert(std::string_view input) {
        // Returns the descriptor to its initial state, since one descriptor serves many calls and
        // a failed input may have left it mid-sequence.
        iconv(m_descriptor, nullptr, nullptr, nullptr, nullptr);
        // Four bytes per input byte hold a UTF-32 unit for each; the 8 spare bytes leave room for
        // what the final flush adds.
        std::string output(input.size() * 4 + 8, '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* out = output.data();
        std::size_t outLeft = output.size();
        if (iconv(m_descriptor, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
            return std::nullopt;
        // A call without input makes the converter write out anything it still holds back; without
        // it the end of the text could be missing.
        if (iconv(m_descriptor, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        output.resize(output.size() - outLeft);
        return output;
    }

private:
    iconv_t m_descriptor;
};

std::string utf32le(char32_t c) {
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((c >> (8 * i)) & 0xFF);
    return bytes;
}

// The one character the bytes stand for, or kNone when they stand for none or for more than one.
char32_t decodeOne(Converter& decoder, std::string_view bytes) {
    const auto utf32 = decoder.convert(bytes);
    if (!utf32 || utf32->size() != 4)
        return kNone;
    // Reads from the highest byte down, the reverse of utf32le: 42 30 00 00 gives 0x3042.
    char32_t c = 0;
    for (std::size_t i = 4; i-- > 0;)
        c = (c << 8) | static_cast<unsigned char>((*utf32)[i]);
    return c;
}

char32_t standIn(unsigned char byte) {
    return CodePage::kUndefinedByte + byte;
}

} // namespace

// A code above 0xFF is a pair: leads start at 0x80, so the smallest is 0x8000.
struct DoubleByteCodePage::Tables {
    bool available = false;
    std::array<char32_t, 256> single{};           ///< per byte that is a character of its own; kNone: undefined
    std::vector<char32_t> pairs;                  ///< per lead * 256 + trail; kNone: undefined
    std::unordered_map<char32_t, unsigned> codes; ///< character -> its byte, or lead * 256 + trail
};

DoubleByteCodePage::DoubleByteCodePage(int number, std::string description, std::string iconvName, ByteSet leads,
                                       ByteSet trails)
    : m_number(number), m_description(std::move(description)), m_iconvName(std::move(iconvName)), m_leads(leads),
      m_trails(trails) {}

// Defaulted here, where Tables is complete, because unique_ptr must be able to delete it.
DoubleByteCodePage::~DoubleByteCodePage() = default;

DoubleByteCodePage::ByteSet DoubleByteCodePage::byteRange(unsigned first, unsigned last) {
    ByteSet set;
    // The counter is wider than a byte, so the loop also ends when last is 0xFF. A first above
    // last gives an empty set.
    for (unsigned b = first; b <= last; ++b)
        set.set(b);
    return set;
}

const DoubleByteCodePage::Tables& DoubleByteCodePage::tables() const {
    // Concurrent first callers wait here until the tables are ready. If building throws, m_tables
    // stays unset and the next call tries again.
    std::call_once(m_built, [this] {
        auto tables = std::make_unique<Tables>();
        tables->single.fill(kNone);
        tables->pairs.assign(256 * 256, kNone);
        for (unsigned b = 0; b < 0x80; ++b)
            tables->single[b] = b; // every supported page is ASCII below 0x80
        Converter decoder("UTF-32LE", m_iconvName.c_str());
        tables->available = decoder.valid();
        if (tables->available) {
            std::unordered_set<char32_t> twice;
            // Keeps the first code seen, singles before pairs and each in rising order, and notes
            // the character as a duplicate to settle below.
            const auto record = [&](char32_t c, unsigned code) {
                if (c != kNone && !tables->codes.emplace(c, code).second)
                    twice.insert(c);
            };
            for (unsigned b = 0x80; b < 0x100; ++b) {
                if (m_leads.test(b))
                    continue;
                const char byte = static_cast<char>(b);
                tables->single[b] = decodeOne(decoder, std::string_view(&byte, 1));
                record(tables->single[b], b);
            }
            for (unsigned lead = 0x80; lead < 0x100; ++lead) {
                if (!m_leads.test(lead))
                    continue;
                for (unsigned trail = 0; trail < 0x100; ++trail) {
                    if (!m_trails.test(trail))
                        continue;
                    const char pair[] = {static_cast<char>(lead), static_cast<char>(trail)};
                    const unsigned code = lead * 256 + trail;
                    tables->pairs[code] = decodeOne(decoder, std::string_view(pair, 2));
                    record(tables->pairs[code], code);
                }
            }
            // A character the page holds twice is written as the page's converter writes it.
            Converter encoder(m_iconvName.c_str(), "UTF-32LE");
            // When the encoder is missing or gives no one- or two-byte result, the first code
            // recorded stays.
            for (const char32_t c : twice) {
                const auto bytes = encoder.valid() ? encoder.convert(utf32le(c)) : std::nullopt;
                if (bytes && bytes->size() == 2)
                    tables->codes[c] =
                        static_cast<unsigned char>((*bytes)[0]) * 256u + static_cast<unsigned char>((*bytes)[1]);
                else if (bytes && bytes->size() == 1)
                    tables->codes[c] = static_cast<unsigned char>((*bytes)[0]);
            }
        }
        m_tables = std::move(tables);
    });
    return *m_tables;
}

bool DoubleByteCodePage::isAvailable() const {
    return tables().available;
}

// Needs pos below the size and at the start of a character, as a trail byte may also be a lead. A
// lead at the very end counts as one byte.
std::size_t DoubleByteCodePage::characterLength(std::string_view bytes, std::size_t pos) const {
    const auto b = static_cast<unsigned char>(bytes[pos]);
    if (pos + 1 < bytes.size() && m_leads.test(b) && m_trails.test(static_cast<unsigned char>(bytes[pos + 1])))
        return 2;
    return 1;
}

std::string DoubleByteCodePage::toUtf8(std::string_view bytes) const {
    const Tables& t = tables();
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[pos]);
        if (characterLength(bytes, pos) == 2) {
            const auto trail = static_cast<unsigned char>(bytes[pos + 1]);
            const char32_t c = t.pairs[b * 256u + trail];
            if (c != kNone) {
                appendUtf8(out, c);
            } else {
                appendUtf8(out, standIn(b));
                appendUtf8(out, standIn(trail));
            }
            pos += 2;
            continue;
        }
        const char32_t c = t.single[b];
        appendUtf8(out, c != kNone ? c : standIn(b));
        ++pos;
    }
    return out;
}

std::optional<std::string> DoubleByteCodePage::fromUtf8(std::string_view utf8) const {
    const Tables& t = tables();
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // decodeUtf8 has to advance pos, as nothing else in the loop does.
        const auto c = decodeUtf8(utf8, pos);
        if (!c)
            return std::nullopt;
        if (*c < 0x80) {
            out.push_back(static_cast<char>(*c));
            continue;
        }
        if (*c >= kUndefinedByte) {
            out.push_back(static_cast<char>(*c - kUndefinedByte));
            continue;
        }
        // ASCII is absent from codes and was handled above. Without a converter the map is empty,
        // so other real characters fail here.
        const auto found = t.codes.find(*c);
        if (found == t.codes.end())
            return std::nullopt;
        if (found->second > 0xFF)
            out.push_back(static_cast<char>(found->second >> 8));
        out.push_back(static_cast<char>(found->second & 0xFF));
    }
    return out;
}

} // namespace mz
