#pragma once

#include "core/CodePage.h"
#include "editor/PopupMenu.h"

#include <QPushButton>

#include <functional>

namespace mz {

class PopupMenuService;

/// The small button under "Exit" (objectName "CodePageButton") that names the window's code page. A
/// click opens the menu of the supported pages through the popup menu service, the current one
/// checked; the page chosen is reported, and shown once the window has taken it.
class CodePageButton final : public QPushButton {
    Q_OBJECT
public:
    /// `mayOpen` is false while another command of the window is under way; the menu opens not then.
    CodePageButton(PopupMenuService& popupMenus, std::function<bool()> mayOpen, QWidget* parent = nullptr);

    /// Names the page on the button and checks it in the menu.
    void showCodePage(const CodePage& page);

    /// The menu of the supported pages in their order, each with its number as id and the languages
    /// it serves; `current` checked, a page this system cannot convert grayed.
    static PopupMenu codePageMenu(const CodePage& current);

signals:
    void chosen(const mz::CodePage* page);

private:
    void openMenu();

    PopupMenuService& m_popupMenus;
    std::function<bool()> m_mayOpen;
    const CodePage* m_current = &CodePage::windows1252();
};

} // namespace mz
