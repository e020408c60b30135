#pragma once

#include <QWidget>

#include <chrono>

namespace mz {

/// The splash window `frmSplash`: no border, not in the taskbar, centred on the screen, holding the
/// splash picture in its `Picture1`.
class SplashWindow final : public QWidget {
    Q_OBJECT
public:
    SplashWindow();

    /// Shows the splash, painted at once, and blocks for `time` from then: only the splash's own
    /// painting happens meanwhile, the user's input waits.
    void showFor(std::chrono::milliseconds time);
};

} // namespace mz
