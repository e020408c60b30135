#pragma once

#include "shell/ClosingEffectPlayer.h"
#include "shell/ClosingEffectSteps.h"

#include <functional>

namespace mz {

/// The closing effects on the screen: a CoverWindow moved step by step as ClosingEffectSteps says,
/// with the program's pending events handled between the steps. There is no pause between steps: the
/// animation runs as fast as the window system takes the moves.
class CoverWindowPlayer final : public ClosingEffectPlayer {
public:
    /// Draws a number from [0, 1) for "Rnd".
    using RandomSource = std::function<double()>;
    /// Sees the cover window after each step has moved it (tests follow the animation with it).
    using StepObserver = std::function<void(const QWidget& cover, const CoverBox& box)>;

    /// A source seeded from the clock, as "Rnd" asks.
    static RandomSource clockSeededRandom();

    explicit CoverWindowPlayer(RandomSource random = clockSeededRandom(), StepObserver observer = {});

    bool PlayClosingEffect(QWidget& form, const ClosingEffect& effect) override;
    void PlayClosingEffect(const QRect& lastRectangle, const ClosingEffect& effect) override;

private:
    /// Shows the cover window over `rectangle` and runs the effect; `minimising` is the window that
    /// "Min" hides and leaves minimised.
    void animate(const QRect& rectangle, const ClosingEffect& effect, QWidget* minimising);

    RandomSource m_random;
    StepObserver m_observer;
};

} // namespace mz
