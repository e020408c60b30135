#include "workflows/StructureFiles.h"

#include "workflows/FileSet.h"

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
    if (auto written = writeFilesAsOne({{map, save->bytes}}); !written)
        return written.error();
    return std::move(save->identity);
}

} // namespace mz
