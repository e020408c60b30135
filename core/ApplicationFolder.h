#pragma once

#include "core/Result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mz {

/// The files the program ships into its application folder.
const std::vector<std::string>& shippedDataFiles();

/// The folder of the running executable.
std::filesystem::path executableFolder();

/// The folder an installed program keeps its shipped data files in, beside its bin/ folder:
/// <executableDir>/../share/menuzindle.
std::filesystem::path installedDataFolder(const std::filesystem::path& executableDir);

/// Where the shipped data files are copied from: the executable's folder when any of them lies beside
/// it (a built tree, a portable copy); else the installed data folder when that holds any; else the
/// executable's folder.
std::filesystem::path shippedDataSource(const std::filesystem::path& executableDir);

/// The application folder, which holds my.mdb, the output set, the carried-code files and the shipped
/// data files: the folder given on the command line when there is one (created when missing); else
/// the executable's folder when it can be written (a built tree, a portable copy) and is not an
/// installed bin/ folder (no data files beside it, but in installedDataFolder); else
/// $XDG_DATA_HOME/MenuZindle (by default ~/.local/share/MenuZindle), created and seeded from
/// shippedDataSource. A given or XDG folder is seeded as seedApplicationFolder does. A generator run
/// cut short in the folder is completed or rolled back (finishInterruptedWrites). What could not be
/// seeded or finished is added to `warnings`, one message per file; the folder serves all the same.
Result<std::filesystem::path> resolveApplicationFolder(const std::optional<std::filesystem::path>& given,
                                                       const std::filesystem::path& executableDir,
                                                       std::vector<std::string>& warnings);

/// Copies each shipped data file that `folder` lacks from `source`, each atomically, so a full disk
/// leaves no cut copy. A file there that is a cut copy of the shipped one (empty, or the first part of
/// its bytes, as an interrupted copy leaves it) is replaced by the whole; any other file there, which
/// the user may have changed, is never replaced. Returns one message per file that could not be
/// copied, naming it.
std::vector<std::string> seedApplicationFolder(const std::filesystem::path& folder,
                                               const std::filesystem::path& source);

/// True when a new file can be created in the folder.
bool isWritableFolder(const std::filesystem::path& folder);

} // namespace mz
