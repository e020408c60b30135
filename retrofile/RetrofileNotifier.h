#pragma once

#include <QString>

namespace mz::retrofile {

/// Everything Retrofile tells its user goes through here, so a test can drive the window without a
/// person: the modal message boxes (OK button only) and the system beep.
class RetrofileNotifier {
public:
    virtual ~RetrofileNotifier() = default;

    /// Shows a message box with the OK button only and waits until it is closed.
    virtual void showMessage(const QString& title, const QString& text) = 0;
    /// Sounds the system beep.
    virtual void beep() = 0;
};

} // namespace mz::retrofile
