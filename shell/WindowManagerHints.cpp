/*
 * Sets the initial state in the X11 hints of an existing native window to normal and keeps the
 * other hints as they were read.
 */
#include "shell/WindowManagerHints.h"

#include <QGuiApplication>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace mz {

void startNormalWhenShown(QWidget& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // internalWinId is 0 while there is no native window and, unlike winId, does not create one.
    if (!x11 || !x11->display() || !window.internalWinId())
        return;
    Display* display = x11->display();
    const auto id = static_cast<Window>(window.internalWinId());
    XWMHints* hints = XGetWMHints(display, id);
    if (!hints)
        return;
    hints->flags |= StateHint;
    hints->initial_state = NormalState;
    XSetWMHints(display, id, hints);
    XFree(hints);
    // Xlib buffers requests; the flush sends this one now.
    XFlush(display);
}

} // namespace mz
