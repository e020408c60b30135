#pragma once

#include "codegen/OutputSet.h"
#include "core/FileWrite.h"
#include "core/Result.h"
#include "core/TextFile.h"
#include "core/WorkDatabase.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mz {

/// A file a workflow writes: where, its bytes, and what a symbolic link at its path means:
/// LinkAtPath::ReplaceTarget for a file the user chose (a map file, a heads file), LinkAtPath::Refuse
/// for one of the program's own files in the application folder, which is written as a set of its
/// own (writeOutputSet).
struct FileToWrite {
    std::filesystem::path path;
    std::string_view bytes;
    LinkAtPath links = LinkAtPath::ReplaceTarget;
};

/// Writes the files as one, in order: each is replaced atomically, and when one cannot be written,
/// those written before it get their old bytes back (or are removed again when they are new), so that
/// either every file holds its new bytes or every file is as it was; only a file whose old bytes could
/// not be read (no read permission, more than kRestoredFileLimit) keeps its new ones. The error names
/// the file that could not be written.
Status writeFilesAsOne(const std::vector<FileToWrite>& files);

/// More than any map file or carried-code file a workflow replaces; a larger file is not restored.
inline constexpr ReadLimit kRestoredFileLimit{256 * kMegabyte, "a file a workflow may have to restore"};

/// The one place where a set of the program's own files is written into the application folder: a
/// generator run's output set with its rows for the work table, or a carried-code or declarations
/// file alone, all of it as one (writeFileSet). A work database that cannot be used costs the table
/// only: its message becomes a warning and the files are written. The error names the file that
/// could not be written.
Status writeOutputSet(const std::filesystem::path& appFolder, const std::vector<OutputFile>& files,
                      const std::vector<WorkTableRow>* rows, std::vector<std::string>& warnings);

} // namespace mz
