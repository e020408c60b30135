/*
 * Puts one QSystemTrayIcon, kept for the object's whole life, behind the backend interface, so
 * removing the icon only hides it.
 */
#pragma once

#include "shell/TrayIconBackend.h"

#include <memory>

namespace mz {

/// The notification area through QSystemTrayIcon.
class QtTrayIconBackend final : public TrayIconBackend {
public:
    QtTrayIconBackend();
    ~QtTrayIconBackend() override;

    bool isSystemTrayAvailable() const override;
    void showIcon(const QIcon& icon) override;
    void removeIcon() override;
    void setActivationHandler(ActivationHandler handler) override;

private:
    std::unique_ptr<QSystemTrayIcon> m_icon;
    // Empty until set; a later handler replaces it.
    ActivationHandler m_handler;
};

} // namespace mz
