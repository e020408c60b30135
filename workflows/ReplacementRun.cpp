/*
 * Carries a structure's earlier generated code from a form into a new generation: one step
 * searches the form, the other feeds the bytes found to the popup menu generator.
 */
#include "workflows/ReplacementRun.h"

#include "codegen/CarriedCode.h"
#include "core/OutputFiles.h"
#include "formimport/FormFile.h"
#include "formimport/ReplacementCode.h"

namespace mz {

Result<CarriedCodeText> findEarlierCode(const MenuStructure& structure, const std::filesystem::path& form) {
    if (auto refusal = replacementRefusal(structure))
        return *refusal;
    auto file = FormFile::read(form);
    if (!file)
        return file.error();
    return findReplacementCode(*file, structure.mapFileUniqueID());
}

Result<GeneratorOutcome> generateReplacement(const MenuStructure& structure, const CarriedCodeText& earlierCode,
                                             GeneratorContext& context) {
    // runPopupMenuGenerator makes no check of its own, so the refusal has to come before it.
    if (auto refused = refusedRun(structure, context))
        return std::move(*refused);
    // The carried code is built from the bytes in memory, so this path reads no carried-code file.
    CarriedCode carried = carriedCodeOf(CodeMode::CodeWithCodeFromFrm, earlierCode.bytes);
    return runPopupMenuGenerator(structure, CodeMode::CodeWithCodeFromFrm, {}, &carried, context,
                                 {{kAPIMenuSuckedCodeFile, earlierCode.bytes}});
}

} // namespace mz
