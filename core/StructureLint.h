#pragma once

#include "core/CodePage.h"
#include "core/MenuStructure.h"

#include <string>
#include <vector>

namespace mz {

/// What a lint finding is about.
enum class LintKind {
    DuplicateAccessKey,     ///< two items of one menu share an access key
    SecondDefaultItem,      ///< more than one bold (default) item in one menu
    SeparatorFirst,         ///< a separator opens its menu
    SeparatorLast,          ///< a separator ends its menu
    SeparatorDoubled,       ///< a separator directly follows another one in its menu
    PictureHidesCheckMark,  ///< a check-marked item with one picture: the picture stands for both states
    RadioRunSplit,          ///< the radio items of one menu stand in more than one run
    NotGeneratable,         ///< a problem that makes the generators refuse the structure
    UnstorableCaption,      ///< a caption the map file cannot hold
    UnshowableCaption,      ///< a caption with a byte the code page has no printable character for
    BlankCaption,           ///< an item whose caption is empty or blanks only: an empty line in the menu
    IdentifierOfAnotherMap, ///< the identifier was kept from the map before an import
};

/// One thing in a structure that is likely a mistake, or that keeps it from being saved or generated.
struct LintFinding {
    int row = -1; ///< 0-based row at fault; -1 for the structure as a whole
    LintKind kind = LintKind::NotGeneratable;
    std::string message; ///< UTF-8, naming the row by its number from 1 and its text
};

/// The findings of a structure, ordered by row (findings of the whole structure first). "One menu" is
/// one set of siblings, as the derivation numbers the popup menus: the rows of one level between two
/// shallower rows. Within a menu it finds: items sharing an access key (the letter after a single "&",
/// compared without regard to case; "&&" is a plain "&"), a second bold item, a separator that is
/// first, last or right after another separator, and radio items that do not stand in one run (any
/// other item or a separator between them splits the run). For single rows: a picture on a
/// check-marked item whose check style is not P, captions that a map file cannot hold (a double-quote
/// character, exactly "GS") or that hold a control character or a byte the code page leaves undefined,
/// captions that are empty or blanks only, and every problem validateStructure() names. Of the whole
/// structure: an identifier an import kept from the map before it. Linear in the number of rows;
/// empty for a clean structure.
std::vector<LintFinding> lintStructure(const MenuStructure& structure,
                                       const CodePage& codePage = CodePage::windows1252());

} // namespace mz
