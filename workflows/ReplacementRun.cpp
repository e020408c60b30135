#include "workflows/ReplacementRun.h"

#include "codegen/CarriedCode.h"
#include "core/OutputFiles.h"
#include "formimport/FormFile.h"
#include "formimport/ReplacementCode.h"

namespace mz {

ReplacementRun runReplacement(const MenuStructure& structure, const std::filesystem::path& form,
                              GeneratorContext& context) {
    if (auto refusal = replacementRefusal(structure))
        return {{}, *refusal};
    auto file = FormFile::read(form);
    if (!file)
        return {{}, file.error()};
    auto code = findReplacementCode(*file, structure.mapFileUniqueID());
    if (!code)
        return {{}, code.error()};
    ReplacementRun run{std::move(code->warnings), GeneratorOutcome{}};
    if (auto refusal = generatorRefusal(structure, context.codePage ? *context.codePage : CodePage::windows1252())) {
        GeneratorOutcome refused;
        refused.kind = GeneratorOutcome::Kind::Refused;
        refused.message = std::move(*refusal);
        run.generation = std::move(refused);
        return run;
    }
    CarriedCode carried = carriedCodeOf(CodeMode::CodeWithCodeFromFrm, code->bytes);
    run.generation = runPopupMenuGenerator(structure, CodeMode::CodeWithCodeFromFrm, {}, &carried, context,
                                           {{kAPIMenuSuckedCodeFile, std::move(code->bytes)}});
    return run;
}

} // namespace mz
