#include "codegen/CarriedCode.h"

#include "core/OutputFiles.h"
#include "core/TextFile.h"
#include "core/VbText.h"

namespace mz {

namespace {

// Case lines are found by a suffix: "(" + path + ")". Every "(" of a Case line that ends with ")"
// can begin such a suffix, so each of them is indexed under a hash of the suffix, computed from the
// end of the line leftwards in one pass. This keeps indexing linear even for a line full of "(",
// where hashing each suffix afresh would be quadratic. Hashes modulo the Mersenne prime 2^61 - 1
// leave no practical room for collisions, and every hit is still compared, byte for byte.
class SuffixHash {
public:
    void prepend(unsigned char c) { m_value = reduce(multiply(m_value, kBase) + c); }
    std::uint64_t value() const { return m_value; }

private:
    static constexpr std::uint64_t kModulus = (std::uint64_t{1} << 61) - 1;
    static constexpr std::uint64_t kBase = 1'000'000'007;

    static std::uint64_t reduce(std::uint64_t v) {
        while (v >= kModulus)
            v -= kModulus;
        return v;
    }
    static std::uint64_t multiply(std::uint64_t a, std::uint64_t b) {
        __extension__ typedef unsigned __int128 Wide;
        const Wide product = static_cast<Wide>(a) * b;
        return reduce(static_cast<std::uint64_t>(product & kModulus) + static_cast<std::uint64_t>(product >> 61));
    }

    std::uint64_t m_value = 0;
};

std::uint64_t caseKeyHash(std::string_view path) {
    SuffixHash hash;
    hash.prepend(')');
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        hash.prepend(static_cast<unsigned char>(*it));
    hash.prepend('(');
    return hash.value();
}

bool endsWithCaseKey(std::string_view line, std::string_view path) {
    if (line.size() < path.size() + 2)
        return false;
    const std::size_t open = line.size() - path.size() - 2;
    return line[open] == '(' && line.back() == ')' && line.substr(open + 1, path.size()) == path;
}

} // namespace

CarriedCode CarriedCode::caseBranches(std::string_view bytes) {
    return CarriedCode(Kind::CaseBranches, bytes);
}

CarriedCode CarriedCode::procedureBodies(std::string_view bytes) {
    return CarriedCode(Kind::ProcedureBodies, bytes);
}

CarriedCode::CarriedCode(Kind kind, std::string_view bytes) : m_kind(kind), m_lines(splitLines(bytes)) {
    const std::size_t count = m_lines.size();
    m_taken.assign(count, false);
    std::vector<bool> endsBlock(count, false);
    if (m_kind == Kind::CaseBranches) {
        m_dispatch = dispatchSectionOf(m_lines);
        for (const std::size_t line : m_dispatch.caseLines)
            endsBlock[line] = true;
        if (m_dispatch.endSelect)
            endsBlock[*m_dispatch.endSelect] = true;
        if (m_dispatch.end < count)
            endsBlock[m_dispatch.end] = true;
    } else {
        // The import closes every block with the exact "End Sub"; the same rule as the import's keeps
        // a body from ever holding a line that would end the generated procedure.
        for (std::size_t i = 0; i < count; ++i)
            endsBlock[i] = vbtext::isEndSubLine(m_lines[i]);
    }
    m_nextEnd.assign(count + 1, count);
    for (std::size_t i = count; i-- > 0;)
        m_nextEnd[i] = endsBlock[i] ? i : m_nextEnd[i + 1];
    if (m_kind == Kind::CaseBranches)
        indexCaseBranches();
    else
        indexProcedureHeads();
}

void CarriedCode::indexCaseBranches() {
    for (const std::size_t i : m_dispatch.caseLines) {
        const std::string& line = m_lines[i];
        if (line.back() != ')')
            continue;
        SuffixHash hash;
        bool opened = false;
        for (std::size_t j = line.size(); j-- > 0;) {
            hash.prepend(static_cast<unsigned char>(line[j]));
            if (line[j] == '(') {
                m_caseSuffixes.emplace(hash.value(), i);
                opened = true;
            }
        }
        if (opened)
            m_heads.push_back(i);
    }
}

void CarriedCode::indexProcedureHeads() {
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        m_procedureHeads.emplace(m_lines[i], i);

    std::size_t start = 0;
    while (start < m_lines.size()) {
        m_heads.push_back(start);
        const std::size_t end = m_nextEnd[start + 1];
        if (end >= m_lines.size())
            break;
        start = end + 1;
        if (start < m_lines.size() && m_lines[start] == kCarriedBlockEnd)
            ++start;
    }
}

std::optional<std::size_t> CarriedCode::findCaseHead(std::string_view path) const {
    const auto found = m_caseSuffixes.find(caseKeyHash(path));
    if (found == m_caseSuffixes.end())
        return std::nullopt;
    if (endsWithCaseKey(m_lines[found->second], path))
        return found->second;
    // Two different suffixes with one hash: settle it by the plain search from the top.
    for (const std::size_t head : m_heads)
        if (endsWithCaseKey(m_lines[head], path))
            return head;
    return std::nullopt;
}

std::optional<std::size_t> CarriedCode::findProcedureHead(std::string_view head) const {
    const auto found = m_procedureHeads.find(head);
    if (found == m_procedureHeads.end())
        return std::nullopt;
    return found->second;
}

CarriedBlock CarriedCode::blockAt(std::size_t headLine) const {
    return CarriedBlock{headLine, headLine + 1, m_nextEnd[headLine + 1]};
}

std::optional<CarriedBlock> CarriedCode::find(std::string_view key) const {
    const auto head = m_kind == Kind::CaseBranches ? findCaseHead(key) : findProcedureHead(key);
    if (!head)
        return std::nullopt;
    return blockAt(*head);
}

std::optional<CarriedBlock> CarriedCode::take(std::string_view key) {
    auto block = find(key);
    if (block)
        m_taken[block->headLine] = true;
    return block;
}

std::span<const std::string> CarriedCode::bodyOf(const CarriedBlock& block) const {
    return std::span<const std::string>(m_lines).subspan(block.firstLine, block.endLine - block.firstLine);
}

std::vector<CarriedBlock> CarriedCode::blocks() const {
    std::vector<CarriedBlock> result;
    result.reserve(m_heads.size());
    for (const std::size_t head : m_heads)
        result.push_back(blockAt(head));
    return result;
}

std::vector<CarriedBlock> CarriedCode::unusedBlocks() const {
    std::vector<CarriedBlock> result;
    for (const std::size_t head : m_heads)
        if (!m_taken[head])
            result.push_back(blockAt(head));
    return result;
}

std::vector<CarriedBlock> CarriedCode::untakenBlocks() const {
    if (m_kind == Kind::ProcedureBodies)
        return unusedBlocks();
    std::vector<CarriedBlock> result;
    for (const std::size_t head : m_dispatch.caseLines)
        if (!m_taken[head])
            result.push_back(blockAt(head));
    return result;
}

} // namespace mz
