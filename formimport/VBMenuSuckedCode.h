#pragma once

#include "core/CodePage.h"
#include "core/Result.h"
#include "formimport/CarriedCodeText.h"
#include "formimport/ClickProcedureIndex.h"
#include "formimport/FormFile.h"

#include <string>
#include <vector>

namespace mz {

/// The text of MenuVBMenuSuckedCode.txt: for each `List7` head in order whose Click procedure the
/// form holds, a block of the head itself, the body lines unchanged, "End Sub" and the asterisk
/// line. The procedure is the first of that name in the form, found as VB6 finds it (see
/// ClickProcedureIndex); starting the block with the `List7` head rather than the form's own
/// spelling keeps the file's contract with the generator, which looks for the head as recorded. A
/// procedure with parameters (a control array's Index) gives no block: its body uses them. A body
/// without "End Sub" is cut before the next procedure or at the end of the file, still closed with
/// "End Sub", and named in a warning.
/// The warning quotes the procedure's name from the code page.
CarriedCodeText buildVBMenuSuckedCode(const FormFile& form, const ClickProcedureIndex& procedures,
                                      const std::vector<std::string>& List7,
                                      const CodePage& codePage = CodePage::windows1252());

/// The same, indexing the form's procedures first, their names read in the code page.
CarriedCodeText buildVBMenuSuckedCode(const FormFile& form, const std::vector<std::string>& List7,
                                      const CodePage& codePage = CodePage::windows1252());

} // namespace mz
