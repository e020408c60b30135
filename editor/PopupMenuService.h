#pragma once

#include "editor/PopupMenu.h"

#include <QPoint>

class QWidget;

namespace mz {

/// The program's own popup menus: describe a menu, show it at a point and get the chosen command id
/// back, 0 when the menu closed without a choice. The call returns only when the menu has closed.
class PopupMenuService {
public:
    virtual ~PopupMenuService() = default;

    /// Shows `menu` at `globalPoint` (screen coordinates), lying on the side `alignment` says, owned by
    /// `owner`; waits for the choice and returns its id, or 0.
    virtual int track(const PopupMenu& menu, QPoint globalPoint, TrackAlignment alignment, QWidget* owner) = 0;
};

} // namespace mz
