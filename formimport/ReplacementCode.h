#pragma once

#include "core/MenuStructure.h"
#include "core/OutputFiles.h"
#include "core/Result.h"
#include "formimport/CarriedCodeText.h"
#include "formimport/FormFile.h"

#include <filesystem>
#include <optional>
#include <string>

namespace mz {

/// The start of the identification comment of generated code; the identifier ends the line.
inline constexpr const char* kMenuIdentificationStart = "'Menu identification number:";

/// Refusals of "Make replacement" before the form is searched: the structure has no rows, or it
/// has no identifier (" No menu structure opened, ending procedure...." and the four-line text).
/// Nothing when the structure can be searched for.
std::optional<Error> replacementRefusal(const MenuStructure& structure);

/// The text of MenuAPIMenuSuckedCode.txt: every line of the form after the first "Select Case
/// menusel" line that follows the first identification comment ending in mapFileUniqueID, up to and
/// including the line that ends its procedure where VB6 ends it (vbtext::isEndSubLine). The form is
/// read once. The comment and the Select line are compared as they stand (an indented comment is not
/// found). Errors (ErrorCode::Refused): no such comment (the message "Appropriate menu code with
/// right MapFileUniqueID not found in this .frm. Ending procedure....."); the comment but no "Select
/// Case menusel" after it (a message naming the file and the comment's line). A dispatch section
/// without "End Sub" is taken up to the next procedure head or the end of the file, with a warning.
Result<CarriedCodeText> findReplacementCode(const FormFile& form, const std::string& mapFileUniqueID);

} // namespace mz
