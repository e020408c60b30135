#pragma once

#include "formimport/FormFile.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mz {

/// The first line of every form file that VB6 saves.
inline constexpr const char* kVB6FormVersionLine = "VERSION 5.00";

/// One menu control of a form, as its form description declares it.
struct FormMenu {
    std::string name;          ///< control name (code-page bytes), the rest of its Begin line trimmed
    std::string caption;       ///< Caption value between its quotes, unchanged; empty when it has none
    int level = 0;             ///< 0 for a top-level menu, one more per menu it is nested in
    std::size_t beginLine = 0; ///< 0-based line of its "Begin VB.Menu" line
};

/// The menu controls of a form in file order, read by the structure of the form description: a
/// menu's level is its Begin/End nesting depth below the form's own block, its caption the value of
/// its own first Caption property line wherever that stands among its properties. Reading stops
/// where the form's own Begin block closes, so nothing in the code below it is taken for a menu.
/// "Begin VB.Menu" and "Caption" are matched case-sensitively, as VB6 writes them; VB3's
/// "Begin Menu" is not a VB6 menu.
class FormMenuScan {
public:
    static FormMenuScan of(const FormFile& form);

    /// True when the first line is not "VERSION 5.00": the form may not be one VB6 saved.
    bool versionWarning() const { return m_versionWarning; }

    /// Every menu control, at any depth, in file order.
    const std::vector<FormMenu>& menus() const { return m_menus; }

    /// Indexes into menus() of the top-level menus, in file order.
    const std::vector<std::size_t>& topLevel() const { return m_topLevel; }

    /// The menus inside the block of the top-level menu topLevel()[position], in file order; nothing
    /// for a position past the last.
    std::span<const FormMenu> itemsOf(std::size_t position) const;

    /// The form as messages name it (UTF-8).
    const std::string& formName() const { return m_formName; }

    /// The index into menus() of the innermost menu whose block was still open where the file ended:
    /// the file was cut short inside it, so it and the menus around it may lack items. Nothing for a
    /// form whose menus are all closed.
    std::optional<std::size_t> cutMenu() const { return m_cutMenu; }

private:
    std::string m_formName;
    bool m_versionWarning = false;
    std::optional<std::size_t> m_cutMenu;
    std::vector<FormMenu> m_menus;
    std::vector<std::size_t> m_topLevel;
};

} // namespace mz
