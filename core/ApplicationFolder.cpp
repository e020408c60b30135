#include "core/ApplicationFolder.h"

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
    return ec ? fs::current_path() : self.parent_path();
}

fs::path installedDataFolder(const fs::path& executableDir) {
    return executableDir.parent_path() / "share" / "menuzindle";
}

namespace {

bool holdsShippedData(const fs::path& folder) {
    std::error_code ec;
    for (const auto& name : shippedDataFiles()) {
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
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

void seedApplicationFolder(const fs::path& folder, const fs::path& source) {
    std::error_code ec;
    for (const auto& name : shippedDataFiles()) {
        if (!fs::exists(folder / name, ec) && fs::exists(source / name, ec))
            fs::copy_file(source / name, folder / name, ec);
    }
}

Result<fs::path> resolveApplicationFolder(const std::optional<fs::path>& given, const fs::path& executableDir) {
    std::error_code ec;
    if (given) {
        const fs::path folder = fs::absolute(*given, ec);
        fs::create_directories(folder, ec);
        if (!fs::is_directory(folder, ec))
            return makeError(ErrorCode::Io, "The application folder \"" + displayPath(*given) +
                                                "\" is not a folder and cannot be created.");
        seedApplicationFolder(folder, shippedDataSource(executableDir));
        return folder;
    }
    if (isWritableFolder(executableDir) && !isInstalledBinFolder(executableDir))
        return executableDir;

    fs::path base;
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
    seedApplicationFolder(folder, shippedDataSource(executableDir));
    return folder;
}

} // namespace mz
