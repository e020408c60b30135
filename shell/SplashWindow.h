#pragma once

#include <QWidget>

namespace mz {

/// The splash window `frmSplash`: no border, not in the taskbar, centred on the screen, holding the
/// splash picture in its `Picture1`.
class SplashWindow final : public QWidget {
    Q_OBJECT
public:
    SplashWindow();
};

} // namespace mz
