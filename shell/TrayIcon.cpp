#include "shell/TrayIcon.h"

#include "shell/WindowManagerHints.h"

#include <QWindow>

namespace mz {

TrayIcon::TrayIcon(TrayIconBackend& backend) : m_backend(backend) {
    m_backend.setActivationHandler([this](QSystemTrayIcon::ActivationReason reason) { activated(reason); });
    m_trayWatch.setInterval(kTrayWatchInterval);
    QObject::connect(&m_trayWatch, &QTimer::timeout, &m_trayWatch, [this] {
        if (m_shown && !m_backend.isSystemTrayAvailable())
            restoreWindow();
    });
}

TrayIcon::~TrayIcon() {
    m_backend.setActivationHandler({});
}

void TrayIcon::AddTrayIcon(QWidget& window, const QPixmap& picture) {
    m_window = &window;
    m_backend.showIcon(QIcon(picture));
    m_shown = true;
    m_trayWatch.start();
}

void TrayIcon::RemoveTrayIcon() {
    m_trayWatch.stop();
    m_backend.removeIcon();
    m_shown = false;
}

void TrayIcon::activated(QSystemTrayIcon::ActivationReason reason) {
    // Trigger is the press of the left button; every other notification is ignored.
    if (reason != QSystemTrayIcon::Trigger || !m_shown)
        return;
    restoreWindow();
}

void TrayIcon::restoreWindow() {
    if (m_window) {
        // A window minimised before it went to the tray would come back as an icon of the taskbar,
        // with the tray icon gone: nothing on the screen.
        m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        startNormalWhenShown(*m_window);
        // Shown again, a window whose place the window manager was not told is placed as a new one
        // (centred in the room the panels leave, which changes when a panel goes): it is told.
        if (QWindow* handle = m_window->windowHandle())
            handle->setPosition(m_window->geometry().topLeft());
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }
    RemoveTrayIcon();
}

} // namespace mz
