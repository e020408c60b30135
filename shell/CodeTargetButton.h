#pragma once

#include "codegen/CodeTarget.h"
#include "editor/PopupMenu.h"

#include <QPushButton>

#include <functional>

namespace mz {

class PopupMenuService;

/// The small button under the code-page button (objectName "CodeTargetButton") that names the
/// compiler the generated code is written for. A click opens the menu of the targets through the
/// popup menu service, the current one checked; the target chosen is reported, and shown once the
/// window has taken it.
class CodeTargetButton final : public QPushButton {
    Q_OBJECT
public:
    /// `mayOpen` is false while another command of the window is under way; the menu opens not then.
    CodeTargetButton(PopupMenuService& popupMenus, std::function<bool()> mayOpen, QWidget* parent = nullptr);

    /// Names the target on the button and checks it in the menu.
    void showTarget(CodeTarget target);

    /// The menu of the targets, VB6 first, each with its position from 1 as id; `current` checked.
    static PopupMenu targetMenu(CodeTarget current);

signals:
    void chosen(mz::CodeTarget target);

private:
    void openMenu();

    PopupMenuService& m_popupMenus;
    std::function<bool()> m_mayOpen;
    CodeTarget m_current = CodeTarget::VB6;
};

} // namespace mz
