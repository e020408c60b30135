#pragma once

#include "core/CodePage.h"
#include "core/MenuStructure.h"
#include "core/Result.h"
#include "editor/PopupMenu.h"

#include <QPixmap>
#include <QString>

#include <map>
#include <memory>

namespace mz {

/// The picture box elements that the generated bitmap call gives one item: the one shown while it is
/// unchecked and the one shown while it is checked ("MenuPicBox" + identifier + "(" + index + ")"),
/// the same element twice for an item whose check style is not P.
struct PreviewPictures {
    QString unchecked;
    QString checked;
};

/// The designed menu as the generated code builds it at run time, ready for the popup menu service:
/// the menu numbered TopMenuNum with every item's submenu, items in their Place order, the type and
/// state flags of the derived records, the check marks' start values, a labelled placeholder for
/// every picture element, and the user's menu colours. The top menu is built at once, each submenu
/// the first time it is opened, so a preview of a large structure opens as fast as its top menu.
struct MenuPreview {
    PopupMenu menu;
    TrackAlignment alignment = TrackAlignment::Right;
    /// The picture box elements of each item id that has a picture.
    std::map<int, PreviewPictures> pictures;

    /// Derives the records with a counter of its own (the window's stays as it is) and builds the
    /// menu from them. Refused (ErrorCode::Refused) for an empty structure and, with the validator's
    /// refusal text, for one that the generators would refuse. An unsaved structure is previewed;
    /// its picture boxes then carry no identifier yet. Captions are shown, and quoted in the refusal,
    /// in the code page given, which must outlive the preview's menus (the supported pages do).
    static Result<MenuPreview> of(const MenuStructure& structure, const CodePage& codePage = CodePage::windows1252());

    /// The "Case" line of a command, or an empty text for an id that the dispatch does not know
    /// (a submenu heading, a separator, no choice).
    /// "Case " + id + "'(" + path + ")".
    QString caseLine(int id) const;

    /// How many of its menus have been built so far: the top menu, then one for each submenu opened
    /// for the first time.
    int builtMenuCount() const;

    /// The small box that stands in for picture element `index` of the picture box array.
    static QPixmap placeholderPicture(int index);

private:
    class Menus;
    std::shared_ptr<Menus> m_menus; ///< shared with the links of the submenus not built yet
};

/// The side of the point that the tracking flags of a popup alignment put the menu on.
TrackAlignment trackAlignmentOf(PopupAlignment alignment);

} // namespace mz
