#include "workflows/FormImportSource.h"
#include "workflows/ImportSource.h"
#include "workflows/ResourceScriptImportSource.h"

namespace mz {

namespace {

const FormImportSource& formSource() {
    static const FormImportSource forms;
    return forms;
}

} // namespace

const std::vector<const ImportSource*>& importSources() {
    static const ResourceScriptImportSource scripts;
    static const std::vector<const ImportSource*> all = {&formSource(), &scripts};
    return all;
}

const ImportSource& importSourceFor(const std::filesystem::path& file) {
    // The form reader reads any text file, so every other source is asked first.
    for (const ImportSource* source : importSources())
        if (source != &formSource() && source->accepts(file))
            return *source;
    return formSource();
}

} // namespace mz
