#pragma once

#include "shell/ClosingEffect.h"

#include <cstdint>
#include <optional>
#include <span>

namespace mz {

/// The working values of the cover window, in screen pixels. Left and top are 32-bit; width and
/// height are 16-bit, as the effects' arithmetic was written for, and may go negative in the last
/// step of a loop.
struct CoverBox {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;

    bool operator==(const CoverBox&) const = default;
};

/// The screen's size in pixels, kept as floating-point numbers.
struct ScreenSize {
    double width = 0;
    double height = 0;
};

/// The animation of one closing effect as a sequence of cover window places: each next() takes one
/// step of the effect's loops and gives the place the cover window moves to, until the effect is
/// over. Pure arithmetic, so every effect can be checked without a display.
class ClosingEffectSteps {
public:
    /// Where the cover window stands before the first step, over a window's frame of this place and
    /// size: one pixel right of the window's left edge, as the cover is first raised. A size beyond
    /// 16 bits is held at the largest 16-bit value.
    static CoverBox startingBox(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

    /// The steps of `effect` from `start` on a screen of `screen`. "Rnd" must be drawn first
    /// (ClosingEffect::drawn); given undrawn, like any number but 1 to 16, it has no steps.
    ClosingEffectSteps(const ClosingEffect& effect, CoverBox start, ScreenSize screen);

    /// The cover window's next place, or nothing when the animation is over.
    std::optional<CoverBox> next();

    /// The place after the last step taken.
    const CoverBox& current() const { return m_box; }

    /// One loop of an effect: while its condition holds, add the deltas.
    enum class While {
        HeightAbove2,
        HeightAbove24,
        HeightAtLeast0,
        WidthAbove2,
        WidthAbove25,
        WidthAtLeast0,
        LeftUpToScreenWidth,
        AbsoluteLeftUpToWidth,
        AbsoluteTopUpToHeight,
        TopUpToScreenHeight,
        TopUpToScreenHeightLess40,
    };
    struct Loop {
        While condition;
        int left;
        int top;
        int width;
        int height;
    };

private:
    bool holds(While condition) const;

    std::span<const Loop> m_loops;
    std::size_t m_loop = 0;
    CoverBox m_box;
    ScreenSize m_screen;
};

} // namespace mz
