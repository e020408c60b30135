#pragma once

#include "core/CodePage.h"
#include "core/MenuStructure.h"

#include <optional>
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

/// The findings of one structure kept up to date as its rows change, so that an edit of a row costs
/// what its menu costs rather than what the structure costs. It remembers each row's level and the
/// menu it stands in from the last full pass.
class StructureLinter {
public:
    /// The findings as lintStructure() gives them for the structure last linted.
    const std::vector<LintFinding>& findings() const { return m_findings; }

    /// Lints the whole structure afresh.
    void lintAll(const MenuStructure& structure, const CodePage& codePage);

    /// Brings the findings up to date after the rows first..last were rewritten in place (the row count
    /// and the code page as at the last pass). When each of them kept its level, only those rows and the
    /// menus they stand in are checked again, and the rows whose findings changed are returned in order;
    /// otherwise the whole structure is linted afresh and nothing is returned. The findings of the whole
    /// structure (row -1) are checked again either way.
    std::optional<std::vector<int>> rowsRewritten(const MenuStructure& structure, const CodePage& codePage, int first,
                                                  int last);

private:
    std::vector<LintFinding> m_findings;
    std::vector<double> m_levels;            ///< per row, at the last full pass
    std::vector<int> m_menuOf;               ///< per row: its menu
    std::vector<std::vector<int>> m_members; ///< per menu: its rows, in order
};

} // namespace mz
