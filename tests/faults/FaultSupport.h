#pragma once

#include "tests/support/TempFolder.h"
#include "tests/support/WorkedExample.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>

namespace mz::test {

/// Every file under a folder, by its path relative to the folder, with its bytes (a file of more than
/// a few megabytes by its size and a hash of its bytes; a symbolic link, a special file or a file the
/// test cannot read by what it is). Two snapshots are equal when nothing was written, created or
/// removed.
using FolderSnapshot = std::map<std::string, std::string>;
FolderSnapshot snapshotOf(const std::filesystem::path& folder);

/// A world for a command-line case: an application folder "app" and whatever files the case lays
/// beside it, by names relative to the world's folder.
struct World {
    TempFolder folder;
    std::filesystem::path app() const { return folder / "app"; }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    std::string put(const std::string& name, const std::string& bytes) const {
        return folder.write(name, bytes).string();
    }
    /// A named pipe (its folders created).
    std::string fifo(const std::string& name) const;
    /// A file of that size that takes no room on the disk.
    std::string sparse(const std::string& name, std::uintmax_t bytes) const;
    /// A symbolic link to target (its folders created).
    std::string link(const std::string& name, const std::string& target) const;
};

/// A map file of `rows` plain rows "Item" with the identifier 0123456789.
std::string mapOfRows(int rows);

/// Whether part occurs anywhere in text.
inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

/// A child process that holds an exclusive lock on the SQLite database at path until the object
/// goes: another program that keeps "my.mdb" busy.
class ExclusiveDatabaseLock {
public:
    explicit ExclusiveDatabaseLock(const std::filesystem::path& database);
    ExclusiveDatabaseLock(const ExclusiveDatabaseLock&) = delete;
    ExclusiveDatabaseLock& operator=(const ExclusiveDatabaseLock&) = delete;
    ~ExclusiveDatabaseLock();

    /// False when the child could not take the lock.
    bool held() const { return m_held; }

private:
    pid_t m_child = -1;
    bool m_held = false;
};

/// Runs work in a child process for which the files of `folder` are read-only: as a user other
/// than root the files are made read-only; as root the child gives up its rights (to the user
/// nobody), since permissions do not hold root back. Returns what work returned, or nothing when
/// the child could not give up its rights.
std::optional<std::string> runWithReadOnlyFiles(const std::filesystem::path& folder,
                                                const std::function<std::string()>& work);

} // namespace mz::test
