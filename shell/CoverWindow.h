#pragma once

#include "shell/ClosingEffectSteps.h"

#include <QWidget>

namespace mz {

/// The box that a closing effect moves: a frameless top-level window with a grey frame, kept above
/// every other window, taking neither the focus nor part in ending the program.
class CoverWindow final : public QWidget {
public:
    CoverWindow();

    /// Moves the box to its working place. A box whose width or height went below 1 has no area on the
    /// screen, so it is hidden until a later place has one again.
    void place(const CoverBox& box);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace mz
