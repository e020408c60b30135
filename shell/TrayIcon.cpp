#include "shell/TrayIcon.h"

namespace mz {

TrayIcon::TrayIcon(TrayIconBackend& backend) : m_backend(backend) {
    m_backend.setActivationHandler([this](QSystemTrayIcon::ActivationReason reason) { activated(reason); });
}

TrayIcon::~TrayIcon() {
    m_backend.setActivationHandler({});
}

void TrayIcon::AddTrayIcon(QWidget& window, const QPixmap& picture) {
    m_window = &window;
    m_backend.showIcon(QIcon(picture));
    m_shown = true;
}

void TrayIcon::RemoveTrayIcon() {
    m_backend.removeIcon();
    m_shown = false;
}

void TrayIcon::activated(QSystemTrayIcon::ActivationReason reason) {
    // Trigger is the press of the left button; every other notification is ignored.
    if (reason != QSystemTrayIcon::Trigger || !m_shown)
        return;
    if (m_window) {
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }
    RemoveTrayIcon();
}

} // namespace mz
