#pragma once

#include "shell/TrayIconBackend.h"

#include <QImage>

namespace mz::test {

/// The desktop's notification area as a test plays it: whether there is one, the icon shown, and the
/// user's actions on it.
class FakeTrayBackend final : public TrayIconBackend {
public:
    bool isSystemTrayAvailable() const override { return m_available; }
    void showIcon(const QIcon& icon) override {
        m_iconShown = true;
        ++m_showCalls;
        m_iconImage = icon.pixmap(16, 16).toImage();
    }
    void removeIcon() override { m_iconShown = false; }
    void setActivationHandler(ActivationHandler handler) override { m_handler = std::move(handler); }
    /// What the desktop does when the user acts on the icon.
    void activate(QSystemTrayIcon::ActivationReason reason) {
        if (m_handler)
            m_handler(reason);
    }

    bool m_available = true;
    bool m_iconShown = false;
    int m_showCalls = 0;
    QImage m_iconImage;

private:
    ActivationHandler m_handler;
};

} // namespace mz::test
