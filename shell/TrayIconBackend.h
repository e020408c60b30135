#pragma once

#include <QIcon>
#include <QSystemTrayIcon>

#include <functional>

namespace mz {

/// The desktop's notification area as the tray icon uses it: whether there is one, showing and
/// removing the one icon, and the activations of that icon. Tests stand in for it.
class TrayIconBackend {
public:
    using ActivationHandler = std::function<void(QSystemTrayIcon::ActivationReason)>;

    virtual ~TrayIconBackend() = default;

    virtual bool isSystemTrayAvailable() const = 0;
    /// Shows the icon with this picture; showing it again keeps the one icon.
    virtual void showIcon(const QIcon& icon) = 0;
    virtual void removeIcon() = 0;
    /// Called with every activation of the shown icon.
    virtual void setActivationHandler(ActivationHandler handler) = 0;
};

} // namespace mz
