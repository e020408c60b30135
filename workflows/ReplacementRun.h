#pragma once

#include "core/MenuStructure.h"
#include "core/Result.h"
#include "formimport/CarriedCodeText.h"
#include "workflows/GeneratorRuns.h"

#include <filesystem>

namespace mz {

/// "Make replacement", its first step once the form is chosen: refuses a structure without rows or
/// identifier (replacementRefusal), reads the form and finds the earlier generated code of the
/// structure in it (findReplacementCode). Writes nothing. The code found comes with the search's
/// warnings, which the front end shows before anything else the replacement says. Errors name the
/// file.
Result<CarriedCodeText> findEarlierCode(const MenuStructure& structure, const std::filesystem::path& form);

/// Its second step: generates in CodeWithCodeFromFrm mode with the earlier code found, which is written
/// as MenuAPIMenuSuckedCode.txt with the run's output set, as one: a run that is refused or fails
/// writes nothing at all. Refuses and fails as GeneratePopupMenuCode does.
Result<GeneratorOutcome> generateReplacement(const MenuStructure& structure, const CarriedCodeText& earlierCode,
                                             GeneratorContext& context);

} // namespace mz
