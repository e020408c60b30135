#pragma once

#include "workflows/ImportSource.h"

namespace mz {

/// Windows resource scripts (.rc): each MENU and MENUEX resource is a top-level menu of the import
/// list, its POPUPs and MENUITEMs the rows with their flags. A script holds no Click code, so none is
/// carried: `List7` stays empty and the carried-code file is not written.
class ResourceScriptImportSource final : public ImportSource {
public:
    std::string filterDescription() const override { return "Resource Scripts"; }
    std::string filterPattern() const override { return "*.rc"; }
    /// A file whose start reads as a resource script, whatever its name; or one named *.rc that is
    /// not a VB form (a script whose menus are all written through macros shows no statement rc
    /// alone writes).
    bool accepts(const std::filesystem::path& file) const override;
    /// Reads the script in codePage until a #pragma code_page says otherwise. Its reader's notes
    /// (files not included, conditions that left items out, a guessed encoding) become one warning.
    Result<ScanOutcome> scan(const std::filesystem::path& file, const CodePage& codePage) const override;
};

} // namespace mz
