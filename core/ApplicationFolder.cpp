/*
 * Chooses the folder the program works in and puts the shipped data files in place there.
 * resolveApplicationFolder takes a given folder if there is one, else the executable's own, else
 * one under the user's data directory. A given or user folder is first seeded with the shipped
 * files and then has interrupted writes finished; the executable's folder gets only the second
 * step. Trouble in either step becomes a warning, while a folder that cannot be made is an error,
 * with no fallback to another choice.
 */
#include "core/ApplicationFolder.h"

#include "core/FileWrite.h"
#include "core/TextFile.h"

#include <cstdlib>
#include <unistd.h>

namespace mz {
namespace fs = std::filesystem;

const std::vector<std::string>& shippedDataFiles() {
    static const std::vector<std::string> files = {"Zindle.hlp", "InetAdress.txt", "ThanksAndLinks.txt"};
    return files;
}

fs::path executableFolder() {
    std::error_code ec;
    const auto self = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc link the working directory stands in for the executable's folder.
    return ec ? fs::current_path() : self.parent_path();
}

fs::path installedDataFolder(const fs::path& executableDir) {
    // /usr/bin becomes /usr/share/menuzindle; with a trailing slash, parent_path() would strip
    // only the slash.
    return executableDir.parent_path() / "share" / "menuzindle";
}

namespace {

bool holdsShippedData(const fs::path& folder) {
    std::error_code ec;
    for (const auto& name : shippedDataFiles()) {
        // One file is enough, and an error while looking counts as absent.
        if (fs::exists(folder / name, ec))
            return true;
    }
    return false;
}

// An installed bin/ folder holds other programs too; root can write it, yet the user's files
// must not land there.
bool isInstalledBinFolder(const fs::path& executableDir) {
    return !holdsShippedData(executableDir) && holdsShippedData(installedDataFolder(executableDir));
}

} // namespace

fs::path shippedDataSource(const fs::path& executableDir) {
    return isInstalledBinFolder(executableDir) ? installedDataFolder(executableDir) : executableDir;
}

bool isWritableFolder(const fs::path& folder) {
    // Creating an entry in a directory takes search permission as well as write permission, hence
    // both bits.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

namespace {

// Far more than the shipped help and text files take.
constexpr ReadLimit kShippedFileLimit{16 * kMegabyte, "a shipped data file"};

// Whether the file at target is missing or a cut copy of the shipped bytes, so that copying them
// loses nothing of the user's. A link or another kind of file is left alone.
bool wantsShippedCopy(const fs::path& target, const std::string& shipped) {
    std::error_code ec;
    // symlink_status does not follow a link, so even a dangling one counts as present and fails
    // the regular-file test below.
    const auto status = fs::symlink_status(target, ec);
    if (!fs::exists(status))
        return true;
    if (!fs::is_regular_file(status))
        return false;
    const auto present = readFileBytes(target, kShippedFileLimit);
    // Only a strictly shorter prefix qualifies: with "abcdef" shipped, "abc" or an empty file is
    // replaced, while "abX", a full copy or an unreadable file stays.
    return present && present->size() < shipped.size() && shipped.starts_with(*present);
}

void seedAndFinish(const fs::path& folder, const fs::path& source, std::vector<std::string>& warnings) {
    const auto problems = seedApplicationFolder(folder, source);
    warnings.insert(warnings.end(), problems.begin(), problems.end());
    if (auto finished = finishInterruptedWrites(folder); !finished)
        warnings.push_back(finished.error().message);
}

} // namespace

std::vector<std::string> seedApplicationFolder(const fs::path& folder, const fs::path& source) {
    std::vector<std::string> problems;
    std::error_code ec;
    for (const auto& name : shippedDataFiles()) {
        // A file missing from the source is skipped without a message.
        if (!fs::exists(source / name, ec))
            continue;
        auto shipped = readFileBytes(source / name, kShippedFileLimit);
        if (!shipped) {
            problems.push_back("The shipped file \"" + name +
                               "\" could not be copied into the application folder: " + shipped.error().message);
            continue;
        }
        if (!wantsShippedCopy(folder / name, *shipped))
            continue;
        if (auto copied = writeFileAtomically(folder / name, *shipped, LinkAtPath::Refuse); !copied)
            problems.push_back("The shipped file \"" + name +
                               "\" could not be copied into the application folder: " + copied.error().message);
    }
    return problems;
}

Result<fs::path> resolveApplicationFolder(const std::optional<fs::path>& given, const fs::path& executableDir,
                                          std::vector<std::string>& warnings) {
    std::error_code ec;
    if (given) {
        const fs::path folder = fs::absolute(*given, ec);
        // The error code is not checked here, since is_directory on the next line decides whether
        // the folder is there.
        fs::create_directories(folder, ec);
        if (!fs::is_directory(folder, ec))
            return makeError(ErrorCode::Io, "The application folder \"" + displayPath(*given) +
                                                "\" is not a folder and cannot be created.");
        seedAndFinish(folder, shippedDataSource(executableDir), warnings);
        return folder;
    }
    // No seeding in this branch: shippedDataSource would name this same folder, so source and
    // target would be one.
    if (isWritableFolder(executableDir) && !isInstalledBinFolder(executableDir)) {
        if (auto finished = finishInterruptedWrites(executableDir); !finished)
            warnings.push_back(finished.error().message);
        return executableDir;
    }

    fs::path base;
    // A variable set to an empty text counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        return makeError(ErrorCode::Io, "No application folder: the program's folder \"" + displayPath(executableDir) +
                                            "\" cannot be written and neither XDG_DATA_HOME nor HOME is set.");
    const fs::path folder = base / "MenuZindle";
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec))
        return makeError(ErrorCode::Io, "The application folder \"" + displayPath(folder) + "\" cannot be created.");
    seedAndFinish(folder, shippedDataSource(executableDir), warnings);
    return folder;
}

} // namespace mz
