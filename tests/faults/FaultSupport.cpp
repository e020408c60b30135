/*
 * Builds the surroundings for the fault tests: odd files, folder snapshots, a database locked by
 * another process and work done without write rights. Two snapshots of a folder can be compared to
 * show what a call changed. The lock and the read-only run each fork a child that reports through
 * a pipe, with writeAll in the child and readAll in the parent. The reader sees the end only when
 * the write ends are closed, so the parent must close its own before reading.
 */
#include "tests/faults/FaultSupport.h"

#include "core/MapFile.h"
#include "tests/support/ItemRows.h"
#include "tests/support/TempFolder.h"

#include <csignal>
#include <fstream>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mz::test {
namespace fs = std::filesystem;

namespace {

// A large file by its size and a hash of its bytes, read a piece at a time: a test's sparse file of
// hundreds of megabytes must not fill the test's own memory.
std::string largeFileSummary(const fs::path& path, std::uintmax_t size) {
    std::ifstream in(path, std::ios::binary);
    std::uint64_t hash = 14695981039346656037ull;
    char buffer[65536];
    // The last piece is short and makes read fail, but gcount still gives its length; without that
    // test the tail would be left out. A file of 100000 bytes comes as 65536 and then 34464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ull;
    }
    return std::to_string(size) + " bytes hashing to " + std::to_string(hash);
}

constexpr std::uintmax_t kLargeFile = 4 * 1024 * 1024;

} // namespace

std::string World::fifo(const std::string& name) const {
    fs::create_directories((folder / name).parent_path());
    ::mkfifo(path(name).c_str(), 0644);
    return path(name);
}

std::string World::sparse(const std::string& name, std::uintmax_t bytes) const {
    const auto file = folder.write(name, "");
    fs::resize_file(file, bytes);
    return file.string();
}

std::string World::link(const std::string& name, const std::string& target) const {
    fs::create_directories((folder / name).parent_path());
    fs::create_symlink(target, folder / name);
    return path(name);
}

std::string mapOfRows(int rows) {
    return formatMapFile(itemsOf(std::vector<StructureRow>(static_cast<std::size_t>(rows), newItemRow("Item"))),
                         BehaviourSettings{}, "0123456789");
}

FolderSnapshot snapshotOf(const fs::path& folder) {
    FolderSnapshot files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const auto relative = fs::relative(it->path(), folder).string();
        // Does not follow links, so a link is recorded by its target. A pipe falls through to the
        // last branch unopened, since opening it could block.
        const auto status = it->symlink_status();
        if (fs::is_symlink(status))
            files[relative] = "-> " + fs::read_symlink(it->path()).string();
        else if (fs::is_regular_file(status) && it->file_size(ec) > kLargeFile)
            files[relative] = largeFileSummary(it->path(), it->file_size(ec));
        else if (fs::is_regular_file(status))
            // A file the test cannot read is not taken for an empty one.
            files[relative] = std::ifstream(it->path()) ? TempFolder::read(it->path()) : "unreadable";
        else if (fs::is_directory(status))
            files[relative + "/"] = "";
        else
            files[relative] = "special file";
    }
    return files;
}

namespace {

// Writes everything or gives up; the reader sees a short message then.
void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

} // namespace

ExclusiveDatabaseLock::ExclusiveDatabaseLock(const fs::path& database) {
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    m_child = ::fork();
    if (m_child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlives a test that died
        ::close(ready[0]);
        sqlite3* db = nullptr;
        // BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first
        // statement.
        const bool locked = sqlite3_open(database.c_str(), &db) == SQLITE_OK &&
                            sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
        writeAll(ready[1], locked ? "locked" : "failed");
        ::close(ready[1]);
        // The open connection keeps the lock until the child is killed. Returning would run the
        // tests a second time.
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    m_held = m_child > 0 && readAll(ready[0]) == "locked";
    ::close(ready[0]);
}

ExclusiveDatabaseLock::~ExclusiveDatabaseLock() {
    // A child that failed to lock is paused too and ends here. Without a real child, kill with 0
    // or -1 would reach other processes.
    if (m_child > 0) {
        ::kill(m_child, SIGKILL);
        ::waitpid(m_child, nullptr, 0);
    }
}

std::optional<std::string> runWithReadOnlyFiles(const fs::path& folder, const std::function<std::string()>& work) {
    constexpr uid_t kNobody = 65534;
    constexpr int kCouldNotDropRights = 3;
    std::error_code ec;
    if (::geteuid() == 0) {
        // The child must reach the folder; it stays unable to write to it or its files.
        fs::permissions(folder,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec,
                        ec);
    } else {
        for (const auto& entry : fs::directory_iterator(folder, ec))
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, ec);
    }
    int result[2];
    if (::pipe(result) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(result[0]);
        // The group must go first, because a process that has given up root may no longer change
        // it.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(kCouldNotDropRights);
        writeAll(result[1], work());
        ::close(result[1]);
        ::_exit(0);
    }
    ::close(result[1]);
    // Read before waiting: a text larger than the pipe's buffer would block the child in write
    // while the parent waited for it to end.
    std::string text = readAll(result[0]);
    ::close(result[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return text;
}

} // namespace mz::test
