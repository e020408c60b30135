#pragma once

#include "codegen/CarriedCode.h"

#include <span>
#include <string>

namespace mz {

/// The earlier code that a replacement had no place for, as it is set aside in MenuOrphanedCode.txt.
struct OrphanedCode {
    std::string bytes;  ///< for each block in file order its Case line, then its lines; CR LF after each
    int blockCount = 0; ///< the blocks set aside
};

/// The blocks of an earlier dispatch section that no Case of the new code took (the items that were
/// deleted or renamed, a second block of a path that two Cases shared, the code under an inner
/// Select's Case written in the first column), once the generator has taken what it used. Left out:
/// the "Case Else" branch, and so the lines after "End Select"; a block that holds nothing the user
/// wrote (see holdsHandWrittenCode). When no "Case Else" closes the last block, it ends before its
/// last "End Select" line.
OrphanedCode orphanedCodeOf(const CarriedCode& carried);

/// True when some line is neither blank nor a line of the placeholder code the generator writes under
/// a Case ("'Here is the place to put the code to be executed clicking:  " + path + ".", "Stop", and
/// the check-mark lines). Blanks do not count, so a placeholder that the VB6 editor laid out anew
/// ("IIf(APICheck1, False, True)") is still one.
bool holdsHandWrittenCode(std::span<const std::string> lines);

/// What the closing message of a replacement adds when blocks were set aside: "3 blocks of earlier
/// code had no item any more; they were set aside in MenuOrphanedCode.txt." (one block: "1 block ...
/// it was ..."). Empty for none.
std::string orphanedCodeNote(int blockCount);

} // namespace mz
