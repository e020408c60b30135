#pragma once

#include "shell/TrayIconBackend.h"

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace mz {

/// The main window's stay in the notification area: one icon while the window is hidden there; a
/// press of the left button on the icon brings the window back and removes the icon. Moves, double
/// clicks, the right and the middle button do nothing. The window comes back by itself when the
/// notification area goes away (its panel quits), since nothing would be left to bring it back.
class TrayIcon {
public:
    /// How often the notification area is looked for while the icon is shown: the toolkit tells of
    /// no change.
    static constexpr std::chrono::milliseconds kTrayWatchInterval{500};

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
    /// Shows the window as the user left it before the tray, never minimised, and active; removes
    /// the icon.
    void restoreWindow();

    TrayIconBackend& m_backend;
    QPointer<QWidget> m_window;
    bool m_shown = false;
    QTimer m_trayWatch;
};

} // namespace mz
