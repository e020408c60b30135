#pragma once

#include "core/CodePage.h"
#include "core/MenuStructure.h"
#include "core/Result.h"
#include "core/TextFile.h"
#include "formimport/FormMenuScan.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mz {

/// The rows of an import and, entry i for row i, the head of each row's Click procedure (`List7`).
struct FormMenuImport {
    std::vector<MenuItem> rows;
    std::vector<std::string> List7;
};

/// The head that the import records for a menu: "Private Sub " + name + "_Click()".
std::string clickProcedureHead(std::string_view menuName);

/// The row an imported menu becomes at the given level: its caption behind one indent prefix per
/// level, with the codes "SC ", "EN ", "No". A "-" caption is a separator in VB6 and becomes "/separator/" there.
MenuItem importedRow(const FormMenu& menu, int level);

/// The most bytes a file of Click procedure heads (one per row, as `--list7` takes them) may hold.
inline constexpr ReadLimit kList7FileReadLimit{64 * kMegabyte, "a file of Click procedure heads"};

/// "'Take Them All'": every menu of the form at its own level, top-level menus at level 0.
/// Refused (ErrorCode::Refused, naming the form) before any row is built when the rows would be more
/// than a map file holds (kMaxMapFileRows) or their map file larger than the map reader takes
/// (kMapFileReadLimit): each level of nesting puts four characters before a caption, so a form nested
/// thousands of levels deep would make gigabytes of rows. Each row then takes time and memory in
/// proportion to its own text.
Result<FormMenuImport> importAllMenus(const FormMenuScan& scan);

/// The items of the top-level menu topLevel()[position]: its own items at level 0, theirs at 1...
/// The chosen menu itself gives no row; a menu without items gives no rows. Refused as
/// importAllMenus refuses.
Result<FormMenuImport> importTopLevelMenu(const FormMenuScan& scan, std::size_t position);

/// The position in topLevel() of the first top-level menu with this control name: the name as it
/// stands first, else compared as VB6 compares names (ASCII letters without regard to case; the
/// trail bytes of the code page's double-byte characters as they stand).
std::optional<std::size_t> findTopLevelMenu(const FormMenuScan& scan, std::string_view name,
                                            const CodePage& codePage = CodePage::windows1252());

/// How many top-level menus carry this control name (a control array shares one name), compared as
/// findTopLevelMenu compares them.
std::size_t countTopLevelMenusNamed(const FormMenuScan& scan, std::string_view name,
                                    const CodePage& codePage = CodePage::windows1252());

} // namespace mz
