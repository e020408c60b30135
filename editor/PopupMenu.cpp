#include "editor/PopupMenu.h"

namespace mz {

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
    item.submenu = std::make_shared<const PopupMenu>(std::move(submenu));
    return item;
}

} // namespace mz
