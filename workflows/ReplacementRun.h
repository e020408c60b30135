#pragma once

#include "core/MenuStructure.h"
#include "core/Result.h"
#include "workflows/GeneratorRuns.h"

#include <filesystem>
#include <string>
#include <vector>

namespace mz {

/// What "Make replacement" tells the front end: the warnings of the search for the earlier code
/// (shown first, whatever follows), then the generation's outcome or the error that ended the run.
struct ReplacementRun {
    std::vector<std::string> warnings;
    Result<GeneratorOutcome> generation;
};

/// "Make replacement" once the form is chosen: refuses a structure without rows or identifier
/// (replacementRefusal), reads the form, finds the earlier generated code of the structure in it
/// (findReplacementCode) and generates in CodeWithCodeFromFrm mode with that code. The code found,
/// MenuAPIMenuSuckedCode.txt, is written with the run's output set, as one: a run that is refused or
/// fails writes nothing at all. Errors name the file.
ReplacementRun runReplacement(const MenuStructure& structure, const std::filesystem::path& form,
                              GeneratorContext& context);

} // namespace mz
