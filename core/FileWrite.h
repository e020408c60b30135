#pragma once

#include "core/Result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mz {

struct WorkTableRow;

/// What a write does when its path is a symbolic link.
enum class LinkAtPath {
    ReplaceTarget, ///< the file the link points to is replaced and the link kept: a file the user chose
    Refuse,        ///< the write is refused, naming the link: the program's own files and the files it
                   ///< converts, where a link planted by someone else would make it write anywhere
};

/// Replaces the file at path with bytes, or creates it. The bytes go to a temporary file in the same
/// folder, which is flushed to the disk and then renamed over the target, so a failure or a crash at
/// any moment leaves either the old file or the new one, never a half-written one. The file keeps
/// the permissions of the file it replaces. A device, a pipe or a folder at path is refused; a
/// symbolic link as `links` says. Before it writes, the program's temporary files that earlier runs
/// left in the folder are removed (see finishInterruptedWrites). Errors name the file.
Status writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, LinkAtPath links);

/// One file of a set, by its name in the set's folder.
struct FileInSet {
    std::string name;
    std::string bytes;
};

/// What a set write did beside writing its files.
struct FileSetWritten {
    /// Why the records were not stored with the files (the work database could not be used); the
    /// files were written all the same. Nothing when they were stored, or when none were given.
    std::optional<Error> recordsNotStored;
};

/// Writes the files into folder as one: after it returns, and after a kill or a power cut at any
/// moment once a later write into the folder (or finishInterruptedWrites) has looked at it, either
/// every file holds its new bytes or every file is as it was. Given records, the work table of the
/// folder's work database is replaced within the same transaction. The files' temporaries are all
/// written first, then a journal (kFileSetJournal) lists their renames; the journal's rename, or with
/// records the database's commit, is the moment the set becomes the new one; then the temporaries
/// are renamed over their files in the order given and the journal removed. A later write that finds
/// the journal completes the renames, or removes the temporaries when the database never committed.
/// Every file is refused as writeFileAtomically refuses it under LinkAtPath::Refuse, before anything
/// is written. One run at a time writes into a folder; another waits for it for a few seconds.
/// Errors name the file (nothing of the set was written), except one after the moment the set became
/// the new one, when a rename failed: the error says so, and the next write into the folder completes
/// the set.
Result<FileSetWritten> writeFileSet(const std::filesystem::path& folder, const std::vector<FileInSet>& files,
                                    const std::vector<WorkTableRow>* records = nullptr);

/// Completes or rolls back a set write that was cut short in folder, and removes the program's
/// temporary files that runs before this one left there. Does nothing while another run writes into
/// the folder, or where the file system cannot lock it. Errors name the file that could not be put
/// in place, or the work database that could not tell whether the set was committed.
Status finishInterruptedWrites(const std::filesystem::path& folder);

/// True for the name of one of the program's temporary files: "." + the start of the name of the
/// file it stands in for + ".menuzindle-" + six letters or digits.
bool isTemporaryFileName(std::string_view name);

/// The file of a folder that lists the renames of a set write until they are all done.
inline constexpr const char* kFileSetJournal = ".menuzindle-journal";

} // namespace mz
