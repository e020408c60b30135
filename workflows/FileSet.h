#pragma once

#include "codegen/OutputSet.h"
#include "core/Result.h"
#include "core/WorkDatabase.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mz {

/// A file a workflow writes: where, and its bytes.
struct FileToWrite {
    std::filesystem::path path;
    std::string_view bytes;
};

/// Writes the files as one: each is replaced atomically, and when one cannot be written, those written
/// before it get their old bytes back (or are removed again when they are new), so that either every
/// file holds its new bytes or every file is as it was; only a file whose old bytes could not be read
/// (no read permission) keeps its new ones. This is the one place where the workflows write files. The
/// error names the file that could not be written.
Status writeFilesAsOne(const std::vector<FileToWrite>& files);

/// The one place where a generator run's output set is written: its files into the application folder,
/// as one (writeFilesAsOne).
Status writeOutputSet(const std::filesystem::path& appFolder, const std::vector<OutputFile>& files);

/// Puts a run's rows into the work table of the application folder's database, in one transaction,
/// before its output set is written, as the generators always did. A database that cannot be used
/// costs the table only: its message becomes a warning.
void storeWorkTable(const std::filesystem::path& appFolder, const std::vector<WorkTableRow>& rows,
                    std::vector<std::string>& warnings);

} // namespace mz
