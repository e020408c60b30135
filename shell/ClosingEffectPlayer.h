#pragma once

#include "shell/ClosingEffect.h"

#include <QRect>

class QWidget;

namespace mz {

/// Plays closing effects: a cover window over a window's rectangle that shrinks, slides off the
/// screen or drops to the bottom of it. Behind an interface so that window tests can count the plays
/// or stand in for them.
class ClosingEffectPlayer {
public:
    virtual ~ClosingEffectPlayer() = default;

    /// `PlayClosingEffect` on a window that is still there: a closing effect closes `form` first and
    /// animates over the rectangle it had; "Min" hides it, animates and leaves it minimised and
    /// visible. False, with nothing played, when the window refused to close (the user kept it).
    virtual bool PlayClosingEffect(QWidget& form, const ClosingEffect& effect) = 0;

    /// `PlayClosingEffect` over the rectangle of a window that is gone already (the end of the program).
    virtual void PlayClosingEffect(const QRect& lastRectangle, const ClosingEffect& effect) = 0;
};

} // namespace mz
