#pragma once

#include "retrofile/RetrofileNotifier.h"

namespace mz::retrofile {

/// The real message boxes and beep.
class QtRetrofileNotifier final : public RetrofileNotifier {
public:
    void showMessage(const QString& title, const QString& text) override;
    void beep() override;
};

} // namespace mz::retrofile
