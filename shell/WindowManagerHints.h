#pragma once

class QWidget;

namespace mz {

/// Makes the window manager give the hidden window its normal place on the screen the next time it is
/// shown, not an icon of the taskbar. On X11 the toolkit marks a window it minimised to start as an
/// icon and keeps that mark after the window manager restored it, so a hidden window shown again
/// would come back minimised. Elsewhere it does nothing.
void startNormalWhenShown(QWidget& window);

} // namespace mz
