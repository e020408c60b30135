#pragma once

#include "core/CodePage.h"
#include "core/MenuStructure.h"

#include <string>
#include <vector>

namespace mz {

/// The most rows a structure can have: command ids run from 1000 and must stay within 16 bits.
inline constexpr int kMaxGeneratedRows = 31768;

/// One reason why the generators cannot turn a structure into code.
struct StructureProblem {
    int row = -1;        ///< 0-based row at fault; -1 for the structure as a whole
    std::string message; ///< UTF-8, naming the row by its number from 1 and its text
};

/// The problems that keep a structure from being generated: a first row that is not at level 0 (a
/// separator there is allowed), a level that is not a whole number, a row more than one level deeper
/// than the row before it, a caption holding a line break (CR or LF) or a NUL byte, more than
/// kMaxGeneratedRows rows, a map path (written into a comment of the code) holding a line break or a
/// NUL byte. Empty when the structure is sound.
std::vector<StructureProblem> validateStructure(const MenuStructure& structure,
                                                const CodePage& codePage = CodePage::windows1252());

/// The refusal text the generators show for these problems: "The structure cannot be generated:"
/// and one line per problem.
std::string structureRefusalMessage(const std::vector<StructureProblem>& problems);

} // namespace mz
