/*
 * Runs each menu in a local widget that lives just for the blocking exec() call.
 */
#include "editor/QtPopupMenuService.h"

#include "editor/PopupMenuWidget.h"

namespace mz {

int QtPopupMenuService::track(const PopupMenu& menu, QPoint globalPoint, TrackAlignment alignment, QWidget* owner) {
    PopupMenuWidget widget(menu, owner);
    return widget.exec(globalPoint, alignment);
}

} // namespace mz
