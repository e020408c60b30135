/*
 * Picks the reader for a chosen file and, once menus are imported from it, gathers everything to
 * be saved into one list of files that is written as a whole.
 */
#include "workflows/ImportSession.h"

#include "core/OutputFiles.h"
#include "core/TextFile.h"
#include "workflows/FileSet.h"

namespace mz {

Result<ScanOutcome> scanForMenus(const std::filesystem::path& file, const CodePage& codePage) {
    return importSourceFor(file).scan(file, codePage);
}

Result<std::optional<MapIdentity>> carryImport(const ImportedMenus& imported, const std::filesystem::path& appFolder,
                                               const ImportSave* save) {
    // The entries hold views of their bytes, not copies, so map and heads are declared out here to
    // outlive the write; declared inside the if blocks, their text would be gone by then.
    std::vector<FileToWrite> files;
    std::optional<MapFileSave> map;
    std::string heads;
    if (save) {
        auto prepared = prepareSave(*save->structure, save->map, save->mapPathText, save->policy,
                                    save->codePage ? *save->codePage : CodePage::windows1252());
        if (!prepared)
            return prepared.error();
        map = std::move(prepared).value();
        files.push_back({save->map, map->bytes, LinkAtPath::ReplaceTarget});
    }
    if (imported.carriesClickCode)
        files.push_back({appFolder / kVBMenuSuckedCodeFile, imported.carried.bytes, LinkAtPath::Refuse});
    if (save && save->headsFile) {
        heads = joinLinesCrLf(imported.List7);
        files.push_back({*save->headsFile, heads, LinkAtPath::ReplaceTarget});
    }
    if (auto written = writeFilesAsOne(files); !written)
        return written.error();
    // Without a save this is still a success, one that holds an empty optional.
    if (!map)
        return std::optional<MapIdentity>();
    return std::optional<MapIdentity>(std::move(map->identity));
}

} // namespace mz
