#pragma once

#include "shell/TrayIconBackend.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace mz {

/// The main window's stay in the notification area: one icon while the window is hidden there; a
/// press of the left button on the icon brings the window back and removes the icon. Moves, double
/// clicks, the right and the middle button do nothing.
class TrayIcon {
public:
    explicit TrayIcon(TrayIconBackend& backend);
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    /// False when the desktop has no notification area; the window must then stay where it is.
    bool available() const { return m_backend.isSystemTrayAvailable(); }
    /// Shows the one icon with `picture` for `window`, which the caller has hidden.
    void AddTrayIcon(QWidget& window, const QPixmap& picture);
    void RemoveTrayIcon();
    bool shown() const { return m_shown; }

private:
    void activated(QSystemTrayIcon::ActivationReason reason);

    TrayIconBackend& m_backend;
    QPointer<QWidget> m_window;
    bool m_shown = false;
};

} // namespace mz
