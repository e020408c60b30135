#include "workflows/FileSet.h"

#include "core/TextFile.h"

#include <optional>

namespace mz {
namespace fs = std::filesystem;

namespace {

// What a file held before a set replaced it, so that a set cut short can put it back.
struct Previous {
    const FileToWrite* file;
    std::optional<std::string> bytes; ///< nothing: the file did not exist
};

// Only a regular file is read: reading a pipe would wait for a writer. Anything else is left to the
// write, which refuses it.
std::optional<Previous> previousOf(const FileToWrite& file) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file.path, ec)))
        return Previous{&file, std::nullopt};
    if (!fs::is_regular_file(fs::status(file.path, ec)))
        return std::nullopt;
    auto bytes = readFileBytes(file.path, kRestoredFileLimit);
    if (!bytes)
        return std::nullopt;
    return Previous{&file, std::move(bytes).value()};
}

Status writeOne(const FileToWrite& file, std::string_view bytes) {
    if (file.links == LinkAtPath::ReplaceTarget)
        return writeFileAtomically(file.path, bytes, LinkAtPath::ReplaceTarget);
    std::vector<std::string> warnings;
    const fs::path folder = file.path.has_parent_path() ? file.path.parent_path() : fs::path(".");
    return writeOutputSet(folder, {{file.path.filename().string(), std::string(bytes)}}, nullptr, warnings);
}

void restore(const std::vector<Previous>& written) {
    for (auto it = written.rbegin(); it != written.rend(); ++it) {
        if (it->bytes) {
            (void)writeOne(*it->file, *it->bytes);
        } else {
            std::error_code ec;
            fs::remove(it->file->path, ec);
        }
    }
}

} // namespace

Status writeFilesAsOne(const std::vector<FileToWrite>& files) {
    std::vector<Previous> written;
    for (const FileToWrite& file : files) {
        auto previous = previousOf(file);
        if (auto status = writeOne(file, file.bytes); !status) {
            restore(written);
            return status;
        }
        // A file that could not be read before is kept as it is now: putting back nothing could lose more.
        if (previous)
            written.push_back(std::move(*previous));
    }
    return success();
}

Status writeOutputSet(const fs::path& appFolder, const std::vector<OutputFile>& files,
                      const std::vector<WorkTableRow>* rows, std::vector<std::string>& warnings) {
    auto written = writeFileSet(appFolder, files, rows);
    if (!written)
        return written.error();
    if (const auto& notStored = written->recordsNotStored)
        warnings.push_back(notStored->message + " The code was generated all the same; the work table was not filled.");
    return success();
}

} // namespace mz
