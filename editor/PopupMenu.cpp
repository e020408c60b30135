/*
 * Builds menu descriptions item by item and lets a submenu be made lazily, on the first access
 * through its link.
 */
#include "editor/PopupMenu.h"

namespace mz {

SubmenuLink SubmenuLink::builtOnOpen(std::function<std::shared_ptr<const PopupMenu>()> build) {
    SubmenuLink link;
    link.m_onOpen = std::make_shared<OnOpen>(OnOpen{std::move(build), nullptr});
    return link;
}

const PopupMenu* SubmenuLink::get() const {
    if (m_menu)
        return m_menu.get();
    if (!m_onOpen)
        return nullptr;
    if (!m_onOpen->menu) {
        m_onOpen->menu = m_onOpen->build();
        m_onOpen->build = nullptr; // what it held is no longer needed
    }
    return m_onOpen->menu.get();
}

// The returned reference points into the items vector, so it is good only until the next item is
// added.
PopupMenuItem& PopupMenu::addItem(int id, const QString& caption) {
    PopupMenuItem item;
    item.id = id;
    item.caption = caption;
    items.push_back(std::move(item));
    return items.back();
}

PopupMenuItem& PopupMenu::addSeparator(int id) {
    PopupMenuItem& item = addItem(id, QString());
    item.separator = true;
    return item;
}

PopupMenuItem& PopupMenu::addSubmenu(int id, const QString& caption, PopupMenu submenu) {
    PopupMenuItem& item = addItem(id, caption);
    // The submenu moves into shared storage, so copying the item later copies the link and not the
    // whole menu.
    item.submenu = std::make_shared<const PopupMenu>(std::move(submenu));
    return item;
}

} // namespace mz
