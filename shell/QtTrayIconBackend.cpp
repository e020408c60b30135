/*
 * Forwards tray calls to a single QSystemTrayIcon; its signal is connected once and looks up the
 * current handler at each activation, so handlers can be replaced freely.
 */
#include "shell/QtTrayIconBackend.h"

namespace mz {

QtTrayIconBackend::QtTrayIconBackend() : m_icon(std::make_unique<QSystemTrayIcon>()) {
    QObject::connect(m_icon.get(), &QSystemTrayIcon::activated, m_icon.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         // Calling an empty std::function would throw, so activations without a
                         // handler are dropped.
                         if (m_handler)
                             m_handler(reason);
                     });
}

QtTrayIconBackend::~QtTrayIconBackend() = default;

bool QtTrayIconBackend::isSystemTrayAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayIconBackend::showIcon(const QIcon& icon) {
    m_icon->setIcon(icon);
    m_icon->show();
}

void QtTrayIconBackend::removeIcon() {
    m_icon->hide();
}

void QtTrayIconBackend::setActivationHandler(ActivationHandler handler) {
    m_handler = std::move(handler);
}

} // namespace mz
