#include "workflows/FileSet.h"

#include "core/TextFile.h"

#include <optional>

namespace mz {
namespace fs = std::filesystem;

namespace {

// What a file held before a set replaced it, so that a set cut short can put it back.
struct Previous {
    fs::path path;
    std::optional<std::string> bytes; ///< nothing: the file did not exist
};

// Only a regular file is read: reading a pipe would wait for a writer. Anything else is left to the
// write, which refuses it.
std::optional<Previous> previousOf(const fs::path& path) {
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    if (!fs::exists(status))
        return Previous{path, std::nullopt};
    if (!fs::is_regular_file(fs::status(path, ec)))
        return std::nullopt;
    auto bytes = readFileBytes(path);
    if (!bytes)
        return std::nullopt;
    return Previous{path, std::move(bytes).value()};
}

void restore(const std::vector<Previous>& written) {
    for (auto it = written.rbegin(); it != written.rend(); ++it) {
        if (it->bytes) {
            (void)writeFileAtomically(it->path, *it->bytes);
        } else {
            std::error_code ec;
            fs::remove(it->path, ec);
        }
    }
}

} // namespace

Status writeFilesAsOne(const std::vector<FileToWrite>& files) {
    std::vector<Previous> written;
    for (const FileToWrite& file : files) {
        auto previous = previousOf(file.path);
        if (auto status = writeFileAtomically(file.path, file.bytes); !status) {
            restore(written);
            return status;
        }
        // A file that could not be read before is kept as it is now: putting back nothing could lose more.
        if (previous)
            written.push_back(std::move(*previous));
    }
    return success();
}

Status writeOutputSet(const fs::path& appFolder, const std::vector<OutputFile>& files) {
    std::vector<FileToWrite> set;
    set.reserve(files.size());
    for (const OutputFile& file : files)
        set.push_back({appFolder / file.name, file.bytes});
    return writeFilesAsOne(set);
}

void storeWorkTable(const fs::path& appFolder, const std::vector<WorkTableRow>& rows,
                    std::vector<std::string>& warnings) {
    const auto warn = [&](const Error& error) {
        warnings.push_back(error.message + " The code was generated all the same; the work table was not filled.");
    };
    if (auto database = WorkDatabase::open(appFolder); !database)
        warn(database.error());
    else if (auto stored = database->replaceConstructRecords(rows); !stored)
        warn(stored.error());
}

} // namespace mz
