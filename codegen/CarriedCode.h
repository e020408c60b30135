#pragma once

#include "codegen/DispatchSection.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mz {

/// One block of a carried-code file: the line it is found by and the lines under it that stand in
/// generated code in place of the placeholder body. Lines are 0-based indexes into the file.
struct CarriedBlock {
    std::size_t headLine = 0;  ///< the line the block is found by; never copied
    std::size_t firstLine = 0; ///< the first line of the body (headLine + 1)
    std::size_t endLine = 0;   ///< one past the last line of the body: the closing line or the end of the file

    bool operator==(const CarriedBlock&) const = default;
};

/// The hand-written code that a carried generation puts under its Cases, read from its file once and
/// indexed, so that finding the block of a command costs the length of its key, not a scan of the
/// file. The first block with a key wins, as a search from the top of the file would find it; a
/// block that reaches the end of the file without its closing line ends there.
///
/// It remembers which blocks were taken, so a caller can tell which code of the file no command used.
/// Move-only: the lines and the index are views into the one copy of the file it holds.
class CarriedCode {
public:
    /// The code of an earlier generated dispatch section (MenuAPIMenuSuckedCode.txt). A block starts
    /// after a Case line of the dispatch itself and ends before the next one, or before the
    /// dispatch's own End Select (see DispatchSection). A command's key is its CompletePath: it finds
    /// the first such Case line that ends with "(" + path + ")".
    static CarriedCode caseBranches(std::string_view bytes);

    /// The Click procedures of an imported form (MenuVBMenuSuckedCode.txt). A block starts after a
    /// line equal to the key, a procedure head, and ends before the first line that ends a procedure
    /// (vbtext::isEndSubLine), so no body holds one.
    static CarriedCode procedureBodies(std::string_view bytes);

    CarriedCode(CarriedCode&&) noexcept = default;
    CarriedCode& operator=(CarriedCode&&) noexcept = default;
    CarriedCode(const CarriedCode&) = delete;
    CarriedCode& operator=(const CarriedCode&) = delete;

    /// The block for a key, without marking it taken; nothing when no line matches.
    std::optional<CarriedBlock> find(std::string_view key) const;
    /// The block for a key, marked as taken.
    std::optional<CarriedBlock> take(std::string_view key);

    /// The lines of a block's body, as they stand in the file (without line ends).
    std::span<const std::string_view> bodyOf(const CarriedBlock& block) const;

    /// The blocks of the file in file order: for Case branches every Case line of the dispatch that
    /// some path can match (it ends with ")" and holds a "(" before it); for procedure bodies the
    /// procedures of the file as the import writes them, each starting at the first line or after the
    /// previous procedure's "End Sub" line and the asterisk line that may follow it.
    std::vector<CarriedBlock> blocks() const;
    /// The blocks of blocks() that no take() returned, in file order.
    std::vector<CarriedBlock> unusedBlocks() const;
    /// Every block that no take() returned, in file order: for Case branches each Case line of the
    /// dispatch with the lines under it, also those that no path can match (its "Case Else"); for
    /// procedure bodies the same as unusedBlocks().
    std::vector<CarriedBlock> untakenBlocks() const;

    /// The lines of the file, views into the bytes it holds.
    const std::vector<std::string_view>& lines() const { return m_lines; }
    /// How the dispatch section divides (Case branches only; empty for procedure bodies).
    const DispatchSection& dispatch() const { return m_dispatch; }

private:
    enum class Kind { CaseBranches, ProcedureBodies };
    CarriedCode(Kind kind, std::string_view bytes);

    void indexCaseBranches();
    void indexProcedureHeads();
    std::optional<std::size_t> findCaseHead(std::string_view path) const;
    std::optional<std::size_t> findProcedureHead(std::string_view head) const;
    CarriedBlock blockAt(std::size_t headLine) const;

    Kind m_kind;
    std::unique_ptr<const std::string> m_bytes; ///< the file, in one place that a move does not change
    std::vector<std::string_view> m_lines;
    DispatchSection m_dispatch;
    std::vector<std::size_t> m_nextEnd; ///< for each line, the first line at or after it that ends a block
    std::vector<std::size_t> m_heads;   ///< the lines that start the blocks of blocks()
    std::vector<bool> m_taken;          ///< per line: a take() returned the block under it
    std::unordered_map<std::uint64_t, std::size_t> m_caseSuffixes; ///< suffix hash -> first Case line
    /// Every line under the hash of its text, the first of equal lines only: an open-addressed table,
    /// a power of two at most half full, probed from the hash onwards until an empty slot.
    struct HeadSlot {
        std::size_t hash = 0;
        std::size_t line = kNoLine;
    };
    static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);
    std::vector<HeadSlot> m_procedureHeads;
};

} // namespace mz
