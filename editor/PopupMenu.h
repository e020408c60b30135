#pragma once

// An item starts in the running column, or at the head of a new column to its right, with or without
// a dividing bar between the two columns: the ColumnBreak of a menu item.
#include "core/MenuItem.h"

#include <QColor>
#include <QPixmap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace mz {

/// Whether an item can be chosen. A disabled item looks like an enabled one but cannot be chosen; a
/// grayed item is drawn grey and cannot be chosen either.
enum class ItemAvailability { Enabled, Disabled, Grayed };

/// Which side of the point the menu lies on: its left edge at the point, centred on it, or its right
/// edge at it (the menu lies left of the point).
enum class TrackAlignment { Left, Centre, Right };

struct PopupMenu;

/// The submenu an item opens: a menu made beforehand, or one that is built the first time it is
/// opened (then kept; copies of the link share it). A link that is set opens a menu either way, so
/// telling whether an item opens one builds nothing.
class SubmenuLink {
public:
    SubmenuLink() = default;
    template <typename Menu>
    requires std::is_convertible_v<Menu*, const PopupMenu*> SubmenuLink(std::shared_ptr<Menu> menu)
        : m_menu(std::move(menu)) {}

    /// A link whose menu `build` makes when the menu is first opened; `build` must give a menu.
    static SubmenuLink builtOnOpen(std::function<std::shared_ptr<const PopupMenu>()> build);

    explicit operator bool() const { return m_menu || m_onOpen; }
    /// The menu, built now if it has not been yet. Only for a link that is set.
    const PopupMenu& operator*() const { return *get(); }
    const PopupMenu* operator->() const { return get(); }
    const PopupMenu* get() const;
    /// False while the menu of a link built on opening has not been opened yet.
    bool isBuilt() const { return m_menu || (m_onOpen && m_onOpen->menu); }

private:
    struct OnOpen {
        std::function<std::shared_ptr<const PopupMenu>()> build;
        std::shared_ptr<const PopupMenu> menu;
    };
    std::shared_ptr<const PopupMenu> m_menu;
    std::shared_ptr<OnOpen> m_onOpen;
};

/// One entry of a popup menu, as the program describes it before the menu is shown.
struct PopupMenuItem {
    int id = 0;
    QString caption; ///< "&" marks the access key, as menu captions always had it
    bool separator = false;
    ColumnBreak columnBreak = ColumnBreak::None;
    ItemAvailability availability = ItemAvailability::Enabled;
    bool checked = false;
    bool radioCheck = false; ///< a radio mark instead of the check mark
    bool isDefault = false;  ///< drawn bold; several items of one menu may carry it
    /// A picture in the place of the check mark: `picture` while unchecked, `checkedPicture` while
    /// checked (the same picture for both when that one is null).
    QPixmap picture;
    QPixmap checkedPicture;
    SubmenuLink submenu;

    bool selectable() const { return !separator && availability != ItemAvailability::Grayed; }
    bool choosable() const { return selectable() && availability == ItemAvailability::Enabled && !submenu; }
    const QPixmap& pictureToShow() const { return checked && !checkedPicture.isNull() ? checkedPicture : picture; }
};

/// A popup menu: its items in display order and, when set, its own text and background colours.
struct PopupMenu {
    std::vector<PopupMenuItem> items;
    std::optional<QColor> textColour;
    std::optional<QColor> backColour;

    PopupMenuItem& addItem(int id, const QString& caption);
    PopupMenuItem& addSeparator(int id);
    PopupMenuItem& addSubmenu(int id, const QString& caption, PopupMenu submenu);
};

} // namespace mz
