#pragma once

#include "codegen/CarriedCode.h"

#include <span>
#include <string>

namespace mz {

/// The earlier code that a replacement had no place for, as it is set aside in MenuOrphanedCode.txt.
struct OrphanedCode {
    std::string bytes;  ///< for each block in file order its head line, then its lines; CR LF after each
    int blockCount = 0; ///< the blocks set aside
};

/// Every piece of an earlier dispatch section that no Case of the new code took, once the generator
/// has taken what it used, in file order, each under the line it stood under: the lines before the
/// first Case (under "Select Case menusel"); each untaken block of the dispatch (see
/// DispatchSection) under its Case line, whole, its inner Selects and other blocks included (the
/// items that were deleted or renamed, a second block of a path that two Cases shared, the
/// dispatch's own "Case Else"); a Case line that a new Case took, alone, when it holds a statement
/// after a colon; the lines between the dispatch's End Select and its procedure's "End Sub" under
/// that End Select. Left out: a piece that holds nothing the user wrote (see holdsHandWrittenCode).
OrphanedCode orphanedCodeOf(const CarriedCode& carried);

/// True when some line is neither blank nor a line of the placeholder code the generator writes under
/// a Case ("'Here is the place to put the code to be executed clicking:  " + path + ".", "Stop", and
/// the check-mark lines). Blanks do not count, so a placeholder that the VB6 editor laid out anew
/// ("IIf(APICheck1, False, True)") is still one.
bool holdsHandWrittenCode(std::span<const std::string_view> lines);

/// What the closing message of a replacement adds when blocks were set aside: "3 blocks of earlier
/// code had no item any more; they were set aside in MenuOrphanedCode.txt." (one block: "1 block ...
/// it was ..."). Empty for none.
std::string orphanedCodeNote(int blockCount);

} // namespace mz
