#include "workflows/FormImportSource.h"
#include "workflows/ImportSource.h"

namespace mz {

const std::vector<const ImportSource*>& importSources() {
    static const FormImportSource forms;
    // A new kind of source goes in front of the form reader, which takes every file.
    static const std::vector<const ImportSource*> all = {&forms};
    return all;
}

const ImportSource& importSourceFor(const std::filesystem::path& file) {
    for (const ImportSource* source : importSources())
        if (source->accepts(file))
            return *source;
    return *importSources().back();
}

} // namespace mz
