#include "core/FileWrite.h"

#include "core/FileDescriptor.h"
#include "core/TextFile.h"
#include "core/WorkDatabase.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace mz {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryMark = ".menuzindle-";
constexpr std::size_t kTemporaryRandomLength = 6;
// Keeps the temporary's name within the 255 bytes a file name may have.
constexpr std::size_t kMaxNameInTemporary = 200;
constexpr std::string_view kJournalHeader = "MenuZindle file set";
constexpr std::string_view kJournalToken = "token ";
constexpr ReadLimit kJournalLimit{kMegabyte, "a journal of the program"};
// Long enough for another run's write of a large output set to end, short enough that a folder held
// by a stuck process is reported instead of freezing the window.
constexpr auto kLockWait = std::chrono::seconds(10);
constexpr auto kLockRetry = std::chrono::milliseconds(10);

std::string quotedPath(const fs::path& path) {
    return "\"" + displayPath(path) + "\"";
}

Error writeFailure(const fs::path& path, const std::string& reason) {
    return makeError(ErrorCode::Io, "The file " + quotedPath(path) + " could not be written: " + reason + ".");
}

fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// Makes the folder's entries (a rename, a removal) reach the disk, so a power cut cannot undo them.
void syncFolder(int folder) {
    if (folder >= 0)
        ::fsync(folder);
}

FileDescriptor openFolder(const fs::path& folder) {
    return FileDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

enum class Lock { Held, Busy, Unsupported };

Lock tryLock(int folder, int operation) {
    for (;;) {
        if (::flock(folder, operation | LOCK_NB) == 0)
            return Lock::Held;
        if (errno == EINTR)
            continue;
        return errno == EWOULDBLOCK ? Lock::Busy : Lock::Unsupported;
    }
}

// Every writer holds a lock on the folder while its temporaries exist: a shared one for a single
// file, an exclusive one for a set and for tidying up. So a temporary found under an exclusive lock
// belongs to a run that died. Gives false where the file system has no locks.
Result<bool> waitForLock(int folder, int operation, const fs::path& folderPath) {
    const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
    for (;;) {
        switch (tryLock(folder, operation)) {
        case Lock::Held:
            return true;
        case Lock::Unsupported:
            return false;
        case Lock::Busy:
            break;
        }
        if (std::chrono::steady_clock::now() >= giveUp)
            return makeError(ErrorCode::Io, "The folder " + quotedPath(folderPath) +
                                                " is being written by another run of the program; nothing was "
                                                "written. Try again when it is done.");
        std::this_thread::sleep_for(kLockRetry);
    }
}

bool isTemporaryCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string temporaryPattern(const fs::path& target) {
    std::string name = target.filename().string();
    name.resize(std::min(name.size(), kMaxNameInTemporary));
    return (folderOf(target) / ("." + name + std::string(kTemporaryMark) + "XXXXXX")).string();
}

// The program's temporary files of the folder, whatever their age: the caller holds the folder's
// exclusive lock, so no live run has one there.
void removeStaleTemporaries(const fs::path& folder) {
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!isTemporaryFileName(it->path().filename().string()))
            continue;
        std::error_code kind;
        const auto status = it->symlink_status(kind);
        if (!kind && (fs::is_regular_file(status) || fs::is_symlink(status)))
            fs::remove(it->path(), kind);
    }
}

// What keeps the file at path from being replaced, or the path the bytes go to: the link's target
// for a link that is followed, else the path itself.
Result<fs::path> replaceablePath(const fs::path& given, LinkAtPath links) {
    if (given.empty() || !given.has_filename())
        return makeError(ErrorCode::Io,
                         "No file name was given for \"" + displayPath(given) + "\"; nothing was written.");
    std::error_code ec;
    fs::path path = given;
    if (fs::is_symlink(fs::symlink_status(given, ec))) {
        if (links == LinkAtPath::Refuse)
            return makeError(ErrorCode::Io, quotedPath(given) +
                                                " is a symbolic link; it was not replaced, so that the file it "
                                                "points to is not written. Remove the link and try again.");
        // Renaming over the link itself would cut it.
        path = fs::weakly_canonical(given, ec);
        if (ec)
            return writeFailure(given, ec.message());
    }
    const auto status = fs::status(path, ec);
    if (fs::is_directory(status))
        return makeError(ErrorCode::Io, quotedPath(given) + " is a folder, not a file.");
    // A device or a pipe is never replaced by a regular file (think of /dev/null under root).
    if (fs::exists(status) && !fs::is_regular_file(status))
        return makeError(ErrorCode::Io,
                         quotedPath(given) + " is not a regular file (a device or a pipe); it was not replaced.");
    return path;
}

// Writes the bytes into a new temporary beside target, flushed to the disk, with the permissions of
// the file it will replace. `named` is the file as the error names it.
Result<fs::path> writeTemporary(const fs::path& target, std::string_view bytes, const fs::path& named) {
    std::string pattern = temporaryPattern(target);
    FileDescriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!fd.valid())
        return writeFailure(named, systemReason(errno));
    const fs::path temporary = pattern;
    const auto discard = [&](int error) {
        ::unlink(temporary.c_str());
        return writeFailure(named, systemReason(error));
    };
    struct stat existing {};
    const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : mode_t(0644);
    if (::fchmod(fd.get(), mode) != 0)
        return discard(errno);
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd.get(), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return discard(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::fsync(fd.get()) != 0)
        return discard(errno);
    if (::close(fd.release()) != 0)
        return discard(errno);
    return temporary;
}

// --- the journal of a set write ---------------------------------------------------------------------

struct Rename {
    std::string temporary; // file names in the set's folder
    std::string target;
};

struct Journal {
    std::uint32_t token = 0; // the work database's mark of the set's records; 0: the journal alone commits
    std::vector<Rename> renames;
};

bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\n\0", 3)) == name.npos;
}

std::string journalText(const Journal& journal) {
    std::string text =
        std::string(kJournalHeader) + "\n" + std::string(kJournalToken) + std::to_string(journal.token) + "\n";
    for (const auto& rename : journal.renames)
        text += rename.temporary + "/" + rename.target + "\n";
    return text;
}

// Nothing for a journal the program did not write: it is then only removed.
std::optional<Journal> parseJournal(std::string_view text) {
    const auto lines = splitLines(text);
    if (lines.size() < 2 || lines[0] != kJournalHeader || !lines[1].starts_with(kJournalToken))
        return std::nullopt;
    Journal journal;
    try {
        journal.token = static_cast<std::uint32_t>(std::stoul(lines[1].substr(kJournalToken.size())));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const auto slash = lines[i].find('/');
        if (slash == std::string::npos)
            return std::nullopt;
        Rename rename{lines[i].substr(0, slash), lines[i].substr(slash + 1)};
        if (!isTemporaryFileName(rename.temporary) || !isPlainFileName(rename.target))
            return std::nullopt;
        journal.renames.push_back(std::move(rename));
    }
    return journal;
}

Status writeJournal(const fs::path& folder, int folderFd, const Journal& journal) {
    const fs::path path = folder / kFileSetJournal;
    auto temporary = writeTemporary(path, journalText(journal), path);
    if (!temporary)
        return temporary.error();
    if (::rename(temporary->c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary->c_str());
        return writeFailure(path, systemReason(error));
    }
    syncFolder(folderFd);
    return success();
}

// Whether the work database holds the records of the set marked with token. A database that is
// missing or not ours cannot hold them; one that cannot be read now gives an error.
Result<bool> recordsCommitted(const fs::path& folder, std::uint32_t token) {
    std::error_code ec;
    if (!fs::exists(folder / kWorkDatabaseFileName, ec))
        return false;
    auto database = WorkDatabase::open(folder);
    if (!database)
        return database.error().code == ErrorCode::NotADatabase ? Result<bool>(false) : Result<bool>(database.error());
    auto committed = database->committedToken();
    if (!committed)
        return committed.error();
    return *committed == token;
}

Error renameFailure(const fs::path& target, int error) {
    return makeError(ErrorCode::Io, "The file " + quotedPath(target) +
                                        " could not be put in place: " + systemReason(error) +
                                        ". The other files of its run are in place; the next write into the "
                                        "folder completes it.");
}

// Renames the temporaries of a committed set over their files; one already renamed is passed over.
Status completeRenames(const fs::path& folder, int folderFd, const Journal& journal) {
    for (const auto& rename : journal.renames) {
        const fs::path temporary = folder / rename.temporary;
        struct stat info {};
        if (::lstat(temporary.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (::rename(temporary.c_str(), (folder / rename.target).c_str()) != 0)
            return renameFailure(folder / rename.target, errno);
    }
    syncFolder(folderFd);
    return success();
}

void removeTemporaries(const fs::path& folder, const Journal& journal) {
    for (const auto& rename : journal.renames)
        ::unlink((folder / rename.temporary).c_str());
}

// The set write that a journal in the folder stands for, completed or rolled back. The caller holds
// the folder's exclusive lock.
Status finishJournal(const fs::path& folder, int folderFd) {
    const fs::path path = folder / kFileSetJournal;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return success();
    std::optional<Journal> journal;
    if (S_ISREG(info.st_mode)) {
        auto text = readFileBytes(path, kJournalLimit);
        if (!text)
            return text.error();
        journal = parseJournal(*text);
    }
    if (journal) {
        bool committed = true;
        if (journal->token != 0) {
            auto held = recordsCommitted(folder, journal->token);
            if (!held)
                return held.error();
            committed = *held;
        }
        if (committed) {
            if (auto completed = completeRenames(folder, folderFd, *journal); !completed)
                return completed;
        } else {
            removeTemporaries(folder, *journal);
        }
    }
    ::unlink(path.c_str());
    syncFolder(folderFd);
    return success();
}

Status tidyFolder(const fs::path& folder, int folderFd) {
    if (auto finished = finishJournal(folder, folderFd); !finished)
        return finished;
    removeStaleTemporaries(folder);
    return success();
}

std::uint32_t newToken() {
    std::mt19937 generator(std::random_device{}());
    return std::uniform_int_distribution<std::uint32_t>(1, 0x7FFFFFFF)(generator);
}

// Removes the temporaries of a set that did not become the new one, on every way out.
class TemporariesOfASet {
public:
    explicit TemporariesOfASet(const fs::path& folder) : m_folder(folder) {}
    TemporariesOfASet(const TemporariesOfASet&) = delete;
    TemporariesOfASet& operator=(const TemporariesOfASet&) = delete;
    ~TemporariesOfASet() {
        if (!m_kept)
            removeTemporaries(m_folder, m_journal);
    }
    void add(const fs::path& temporary, const std::string& target) {
        m_journal.renames.push_back({temporary.filename().string(), target});
    }
    Journal& journal() { return m_journal; }
    void keep() { m_kept = true; }

private:
    fs::path m_folder;
    Journal m_journal;
    bool m_kept = false;
};

Status checkSetNames(const fs::path& folder, const std::vector<FileInSet>& files) {
    std::set<std::string> names;
    for (const auto& file : files)
        if (!isPlainFileName(file.name) || !names.insert(file.name).second)
            return writeFailure(folder / file.name, "it is not a plain file name or comes twice in its set");
    return success();
}

// The folder, held for a set write, with what an earlier run left finished; an invalid descriptor for
// a folder that cannot be opened (the first file then names it) and no lock where the file system has
// none.
Result<FileDescriptor> holdFolderForSet(const fs::path& folder) {
    FileDescriptor folderFd = openFolder(folder);
    if (!folderFd.valid())
        return folderFd;
    auto held = waitForLock(folderFd.get(), LOCK_EX, folder);
    if (!held)
        return held.error();
    if (*held)
        if (auto tidy = tidyFolder(folder, folderFd.get()); !tidy)
            return tidy.error();
    return folderFd;
}

// The records staged in the folder's work database under a new token of the journal; nothing, with
// the reason in the outcome, when the database cannot be used.
std::optional<WorkDatabase> stageRecords(const fs::path& folder, const std::vector<WorkTableRow>& records,
                                         Journal& journal, FileSetWritten& outcome) {
    auto database = WorkDatabase::open(folder);
    if (!database) {
        outcome.recordsNotStored = database.error();
        return std::nullopt;
    }
    journal.token = newToken();
    if (auto staged = database->stageConstructRecords(records, journal.token); !staged) {
        outcome.recordsNotStored = staged.error();
        journal.token = 0;
        return std::nullopt;
    }
    return std::move(database).value();
}

// The moment the set becomes the new one: the journal's rename, then the staged records' commit.
// When the commit fails the files still go in place, as with a database that could not be opened.
Status commitSet(const fs::path& folder, int folderFd, std::optional<WorkDatabase>& database, Journal& journal,
                 FileSetWritten& outcome) {
    if (auto written = writeJournal(folder, folderFd, journal); !written)
        return written;
    if (!database)
        return success();
    auto committed = database->commitStaged();
    if (committed)
        return success();
    outcome.recordsNotStored = committed.error();
    journal.token = 0;
    if (auto written = writeJournal(folder, folderFd, journal); !written) {
        ::unlink((folder / kFileSetJournal).c_str());
        return written;
    }
    return success();
}

} // namespace

bool isTemporaryFileName(std::string_view name) {
    const std::size_t tail = kTemporaryMark.size() + kTemporaryRandomLength;
    if (name.size() < 2 + tail || name.front() != '.')
        return false;
    if (name.substr(name.size() - tail, kTemporaryMark.size()) != kTemporaryMark)
        return false;
    const auto random = name.substr(name.size() - kTemporaryRandomLength);
    return std::all_of(random.begin(), random.end(), isTemporaryCharacter);
}

Status writeFileAtomically(const fs::path& given, std::string_view bytes, LinkAtPath links) {
    auto path = replaceablePath(given, links);
    if (!path)
        return path.error();
    const fs::path folder = folderOf(*path);
    FileDescriptor folderFd = openFolder(folder);
    if (folderFd.valid()) {
        if (tryLock(folderFd.get(), LOCK_EX) == Lock::Held) {
            // What an earlier run could not finish is finished, or reported by the next set write.
            (void)tidyFolder(folder, folderFd.get());
        }
        if (auto held = waitForLock(folderFd.get(), LOCK_SH, folder); !held)
            return held.error();
    }
    auto temporary = writeTemporary(*path, bytes, given);
    if (!temporary)
        return temporary.error();
    if (::rename(temporary->c_str(), path->c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary->c_str());
        return writeFailure(given, systemReason(error));
    }
    syncFolder(folderFd.get());
    return success();
}

Result<FileSetWritten> writeFileSet(const fs::path& folder, const std::vector<FileInSet>& files,
                                    const std::vector<WorkTableRow>* records) {
    if (auto names = checkSetNames(folder, files); !names)
        return names.error();
    auto folderFd = holdFolderForSet(folder);
    if (!folderFd)
        return folderFd.error();
    for (const auto& file : files)
        if (auto path = replaceablePath(folder / file.name, LinkAtPath::Refuse); !path)
            return path.error();

    TemporariesOfASet temporaries(folder);
    for (const auto& file : files) {
        auto temporary = writeTemporary(folder / file.name, file.bytes, folder / file.name);
        if (!temporary)
            return temporary.error();
        temporaries.add(*temporary, file.name);
    }
    FileSetWritten outcome;
    std::optional<WorkDatabase> database;
    if (records)
        database = stageRecords(folder, *records, temporaries.journal(), outcome);
    if (auto committed = commitSet(folder, folderFd->get(), database, temporaries.journal(), outcome); !committed)
        return committed.error();
    // The set is the new one now: its temporaries are no longer removed on the way out.
    temporaries.keep();
    if (auto completed = completeRenames(folder, folderFd->get(), temporaries.journal()); !completed)
        return completed.error();
    ::unlink((folder / kFileSetJournal).c_str());
    syncFolder(folderFd->get());
    return outcome;
}

Status finishInterruptedWrites(const fs::path& folder) {
    FileDescriptor folderFd = openFolder(folder);
    if (!folderFd.valid() || tryLock(folderFd.get(), LOCK_EX) != Lock::Held)
        return success();
    return tidyFolder(folder, folderFd.get());
}

} // namespace mz
