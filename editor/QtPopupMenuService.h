#pragma once

#include "editor/PopupMenuService.h"

namespace mz {

/// The popup menu service on the screen: each call builds a PopupMenuWidget, tracks it and lets it go.
class QtPopupMenuService final : public PopupMenuService {
public:
    int track(const PopupMenu& menu, QPoint globalPoint, TrackAlignment alignment, QWidget* owner) override;
};

} // namespace mz
