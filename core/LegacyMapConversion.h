#pragma once

#include "core/Result.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace mz {

/// A map file that was left as it was, and why (a complete message naming the file).
struct UnconvertedMapFile {
    std::string fileName;
    std::string reason;
};

/// What a conversion run did with the map files of a folder. File names are without folder, in the
/// order the files were taken.
struct LegacyConversionResult {
    std::vector<std::string> converted;        ///< given an identifier line
    std::vector<std::string> alreadyConverted; ///< started with an identifier line; untouched
    std::vector<UnconvertedMapFile> skipped;   ///< unreadable or empty; untouched
    std::vector<UnconvertedMapFile> failed;    ///< could not be rewritten; the old file is intact

    /// True when the folder holds no file matching "*.map" at all.
    bool noMapFilesFound() const {
        return converted.empty() && alreadyConverted.empty() && skipped.empty() && failed.empty();
    }
};

/// What a conversion run tells its user at its end.
struct ConversionSummary {
    std::string text; ///< the closing message
    bool failed;      ///< a file of the older format could not be rewritten
};

/// The closing message of a run, true to what it did: "No Map-s found to convert" for a folder
/// without map files; "Some files succesfuly converted" when every file of the older format was
/// converted; "N of M files converted" when some of them could not be rewritten; "No file converted"
/// when none could be, or (with the reason) when no file was of the older format. Files that were
/// skipped as unreadable or empty are not counted; the caller names them.
ConversionSummary conversionSummary(const LegacyConversionResult& result);

/// Called with a file's name just before it is rewritten, once per converted file (the window
/// sounds the system beep there).
using ConversionObserver = std::function<void(const std::string& fileName)>;

/// Converts every "*.map" file of the folder, in name order, from the older map format, which lacks
/// the identifier line: a new identifier line (NewMapFileUniqueID, one per file) is put in front of
/// all its lines, which stay as they are, each then ended with CR LF. A file whose first field is
/// "Map file Unique ID" is left as it is. Each rewrite is atomic. A file that cannot be read (a
/// folder, a pipe or a device, no read permission, more than a map file may hold), is empty, or whose
/// first fields cannot be read is skipped; one that cannot be rewritten (a symbolic link is not) is
/// failed; both are named in the result with a message naming the file, and
/// the other files are still converted. Fails, naming the folder, only when it cannot be listed.
Result<LegacyConversionResult> ConvertLegacyMaps(const std::filesystem::path& folder,
                                                 const ConversionObserver& beforeRewrite = {});

} // namespace mz
