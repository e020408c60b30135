#pragma once

#include "core/CodePage.h"
#include "core/MapFile.h"
#include "core/MenuStructure.h"
#include "core/Result.h"

#include <filesystem>
#include <string>

namespace mz {

/// "Load structure": the map file at `map` as a new structure, not modified, its MapFilePath
/// `pathText` (code-page text, as the open dialog or the command line gave it). Refuses and fails as
/// LoadStructure does; the caller's structure is never touched.
Result<MenuStructure> loadStructureFile(const std::filesystem::path& map, const std::string& pathText,
                                        const BehaviourSettings& currentSettings, const CodePage& codePage);

/// "Save structure": writes the structure's map file as SaveStructure would (the same checks, the
/// identifier of an existing map file kept, a foreign file replaced only under
/// ForeignFilePolicy::Replace, else an ErrorCode::ForeignFile error so that the caller can ask) and
/// gives the identity the structure has once saved. The structure itself is not changed here.
Result<MapIdentity> saveStructureFile(const MenuStructure& structure, const std::filesystem::path& map,
                                      const std::string& pathText, ForeignFilePolicy policy, const CodePage& codePage);

/// The file the save dialog starts with: the structure's MapFilePath (code-page text), except that a
/// file of an import source (a form, after an import) is never offered as a map: its name's
/// extension becomes ".map" ("C:\Forms\Shell.frm" gives "C:\Forms\Shell.map").
std::string saveProposalFor(const std::string& mapFilePath, const CodePage& codePage);

} // namespace mz
