#pragma once

#include "core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mz {

/// What a write does when its path is a symbolic link.
enum class LinkAtPath {
    ReplaceTarget, ///< the file the link points to is replaced and the link kept: a file the user chose
    Refuse,        ///< the write is refused, naming the link: the program's own files and the files it
                   ///< converts, where a link planted by someone else would make it write anywhere
};

/// Replaces the file at path with bytes, or creates it: a file whose loss would lose the user's work
/// (a map file). The bytes go to a temporary file in the same folder, which is flushed to the disk and
/// then renamed over the target, and the rename is flushed too, so a failure, a kill or a power cut at
/// any moment leaves either the old file or the new one, never a half-written one. The file keeps
/// the permissions of the file it replaces. A device, a pipe or a folder at path is refused; a
/// symbolic link as `links` says. Before it writes, the program's temporary files that earlier runs
/// left in the folder are removed (see finishInterruptedWrites). Errors name the file.
Status writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, LinkAtPath links);

/// Whether a file of a set must survive a power cut once its set is written.
enum class Durability {
    Rewritable, ///< the next run writes it again (generated code): a power cut may cost it, never a kill
    Durable,    ///< it may hold the only copy of the user's work: flushed to the disk before the write ends
};

/// One file of a set, by its name in the set's folder; the bytes stay the caller's.
struct FileInSet {
    std::string name;
    std::string_view bytes;
    Durability durability = Durability::Rewritable;
};

/// Writes the files into folder as one: after it returns, and after a kill at any moment once a later
/// write into the folder (or finishInterruptedWrites) has looked at it, either every file holds its
/// new bytes or every file is as it was. The files' temporaries are all written first, then a journal
/// (kFileSetJournal) lists their renames; the journal's rename is the moment the set becomes the new
/// one; then the temporaries are renamed over their files in the order given and the journal removed.
/// A later write that finds the journal completes the renames; one that finds temporaries without it
/// removes them. Durable files are flushed to the disk as they are written, before the journal, and
/// their renames once they are all made, before the write returns; the others are left to the system
/// to write back, so that a power cut (not a kill) may leave them old, new, empty or cut short, each
/// on its own. Every file is refused as writeFileAtomically refuses it under LinkAtPath::Refuse, before
/// anything is written. One run at a time writes into a folder; another waits for it for a few
/// seconds. Errors name the file (nothing of the set was written), except one after the moment the set
/// became the new one, when a rename failed: the error says so, and the next write into the folder
/// completes the set.
Status writeFileSet(const std::filesystem::path& folder, const std::vector<FileInSet>& files);

/// Completes or rolls back a set write that was cut short in folder, and removes the program's
/// temporary files that runs before this one left there. Does nothing while another run writes into
/// the folder, or where the file system cannot lock it. Errors name the file that could not be put
/// in place, or the journal that could not be read.
Status finishInterruptedWrites(const std::filesystem::path& folder);

/// True for the name of one of the program's temporary files: "." + the start of the name of the
/// file it stands in for + ".menuzindle-" + six letters or digits.
bool isTemporaryFileName(std::string_view name);

/// The file of a folder that lists the renames of a set write until they are all done.
inline constexpr const char* kFileSetJournal = ".menuzindle-journal";

} // namespace mz
