#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mz {

/// How the earlier generated dispatch section divides, as MenuAPIMenuSuckedCode.txt holds it (the
/// lines after "Select Case menusel" up to its procedure's "End Sub"). Line numbers are 0-based.
///
/// Its blocks begin at the Case lines of the dispatch itself, as VB6 reads them: a line whose first
/// statement is the keyword Case (after blanks or tabs, any letter case, followed by a blank, a
/// comment mark, a colon or nothing: "CaseCount = 1" is no Case) and that stands outside every inner
/// Select Case ... End Select of the hand-written code, whatever its column. The dispatch's own End
/// Select ends the last block; a line that a line continuation joins to the one above is read as
/// part of that line.
struct DispatchSection {
    std::vector<std::size_t> caseLines;   ///< the dispatch's own Case lines, in file order
    std::optional<std::size_t> endSelect; ///< its own End Select line, when it has one
    std::size_t end = 0;                  ///< the line that ends its procedure ("End Sub"), else the number of lines

    /// Where the code under the dispatch's Case line number `index` (of caseLines) ends: at the next
    /// Case line, the End Select line or the end, whichever comes first.
    std::size_t blockEnd(std::size_t index) const;
    /// Where the lines before the first Case line end (comments between "Select Case menusel" and it).
    std::size_t leadEnd() const;
};

/// Divides the lines of a dispatch section; reads each line once.
DispatchSection dispatchSectionOf(std::span<const std::string_view> lines);

} // namespace mz
