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

/// A generator run's output set and its work table rows: the files go into the folder as one
/// (writeFilesAsOne); once they are written the rows are put into the work table of the folder's
/// database in one transaction (a database that cannot be used costs the table only and adds a
/// warning).
Status writeOutputSet(const std::filesystem::path& appFolder, const std::vector<OutputFile>& files,
                      const std::vector<WorkTableRow>& rows, std::vector<std::string>& warnings);

} // namespace mz
