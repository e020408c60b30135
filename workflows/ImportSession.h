#pragma once

#include "core/CodePage.h"
#include "core/MapFile.h"
#include "core/MenuStructure.h"
#include "core/Result.h"
#include "workflows/ImportSource.h"

#include <filesystem>
#include <optional>
#include <string>

namespace mz {

/// "Suck in Vb menus", its first step: reads the file with the source that reads it
/// (importSourceFor) and finds its top-level menus. Errors name the file.
Result<ScanOutcome> scanForMenus(const std::filesystem::path& file, const CodePage& codePage);

/// What the command line's import saves together with the carried code: the structure in its map
/// file, and the procedure heads one per line.
struct ImportSave {
    const MenuStructure* structure = nullptr;
    std::filesystem::path map;
    std::string mapPathText; ///< the structure's MapFilePath once saved, code-page text
    ForeignFilePolicy policy = ForeignFilePolicy::Refuse;
    const CodePage* codePage = nullptr; ///< none: windows-1252
    std::optional<std::filesystem::path> headsFile;
};

/// The import's last step, the carry-over: writes MenuVBMenuSuckedCode.txt into the application
/// folder (unless the import carries no Click code) and, with `save`, the map file and the heads file, all as one: when
/// one cannot be written, none of them has changed. Gives the saved structure's identity (nothing without `save`).
/// Refuses what the save refuses, before anything is written; errors name the file.
Result<std::optional<MapIdentity>> carryImport(const ImportedMenus& imported, const std::filesystem::path& appFolder,
                                               const ImportSave* save = nullptr);

} // namespace mz
