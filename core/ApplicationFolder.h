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

/// The application folder, which holds my.mdb, the output set, the carried-code files and the shipped
/// data files: the folder given on the command line when there is one (created when missing); else
/// the executable's folder when it can be written (a built tree, a portable copy); else
/// $XDG_DATA_HOME/MenuZindle (by default ~/.local/share/MenuZindle), created and seeded with the
/// shipped data files that are found beside the executable.
Result<std::filesystem::path> resolveApplicationFolder(const std::optional<std::filesystem::path>& given,
                                                       const std::filesystem::path& executableDir);

/// Copies each shipped data file that is missing in `folder` from `source`.
void seedApplicationFolder(const std::filesystem::path& folder, const std::filesystem::path& source);

/// True when a new file can be created in the folder.
bool isWritableFolder(const std::filesystem::path& folder);

} // namespace mz
