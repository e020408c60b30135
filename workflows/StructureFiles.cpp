/*
 * Loading passes straight to LoadStructure, while saving first prepares bytes and identity, then
 * writes, returning the first error met; the save proposal only edits path text.
 */
#include "workflows/StructureFiles.h"

#include "core/PathText.h"
#include "core/VbText.h"
#include "workflows/FileSet.h"
#include "workflows/ImportSource.h"

#include <string_view>

namespace mz {

Result<MenuStructure> loadStructureFile(const std::filesystem::path& map, const std::string& pathText,
                                        const BehaviourSettings& currentSettings, const CodePage& codePage) {
    return LoadStructure(map, pathText, currentSettings, codePage);
}

Result<MapIdentity> saveStructureFile(const MenuStructure& structure, const std::filesystem::path& map,
                                      const std::string& pathText, ForeignFilePolicy policy, const CodePage& codePage) {
    auto save = prepareSave(structure, map, pathText, policy, codePage);
    if (!save)
        return save.error();
    // The identity goes out only after this write succeeds, so a failed save never hands the
    // caller one to adopt.
    if (auto written = writeFilesAsOne({{map, save->bytes}}); !written)
        return written.error();
    return std::move(save->identity);
}

std::string saveProposalFor(const std::string& mapFilePath, const CodePage& codePage) {
    const std::string name = FileNameOfPath(mapFilePath, codePage);
    for (const ImportSource* source : importSources()) {
        // A pattern "*.frm": the extension is what follows the star.
        const std::string pattern = source->filterPattern();
        if (!pattern.starts_with("*."))
            continue;
        // Dropping only the star keeps the dot, so "*.frm" gives ".frm" and a name like "Myfrm"
        // cannot match.
        const std::string_view extension = std::string_view(pattern).substr(1);
        // Strictly longer, so a file named just ".frm" keeps its path; "Shell.FRM" (9 characters
        // against 4) matches despite its case.
        if (name.size() > extension.size() &&
            vbtext::equalsIgnoringAsciiCase(std::string_view(name).substr(name.size() - extension.size()), extension))
            return mapFilePath.substr(0, mapFilePath.size() - extension.size()) + ".map";
    }
    return mapFilePath;
}

} // namespace mz
