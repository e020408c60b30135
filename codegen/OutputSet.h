#pragma once

#include "core/FileWrite.h"

#include <string>
#include <string_view>
#include <vector>

namespace mz {

/// One file of an output set: its name in the application folder and its bytes, as the set write
/// takes it.
using OutputFile = FileInSet;

/// What one generator run makes of a structure, before anything is written: the files of the output
/// set in the order they are to be written and the closing message with the run's line count.
/// Writing it is the caller's.
struct OutputSet {
    std::vector<OutputFile> files;
    int GeneratedLineCount = 0;
    std::string message;        ///< the closing message, UTF-8, its CR and LF kept; empty: none
    int orphanedBlockCount = 0; ///< replacement: the blocks of earlier code set aside
    std::string orphanNote;     ///< UTF-8: what follows the closing message about them; empty for none

    /// The bytes of the file of that name; an empty text when the set holds none.
    const std::string& bytesOf(std::string_view name) const;
    bool holds(std::string_view name) const;
    /// The names of the files, in order.
    std::vector<std::string> names() const;
};

} // namespace mz
