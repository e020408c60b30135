#pragma once

#include <QRect>

#include <functional>

class QWidget;

namespace mz {

/// Where the main window calls out to its furniture: the own system menu, installed at every
/// activation and taken down when the window closes, and the closing effect played over the window's
/// last rectangle once it is gone. Each hook may be empty; the window then does nothing there.
struct ShellHooks {
    std::function<void(QWidget& window)> SysMenuModify;
    std::function<void(QWidget& window)> SysMenuRestoreDefault;
    std::function<void(const QRect& lastRectangle)> PlayClosingEffect;
};

} // namespace mz
