/*
 * Turns a closing effect into a series of cover window places by running a table of loops, each
 * one a condition with four deltas to add while it holds. The constructor looks up the effect's
 * loops once; each next() passes over the loops whose condition fails, adds one set of deltas to
 * the box and returns a copy. The loops share that one box, so each starts from the place and size
 * the one before it left. Conditions are tested before a step, never after it, so the last step of
 * a loop goes past its limit.
 */
#include "shell/ClosingEffectSteps.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace mz {
namespace {

using While = ClosingEffectSteps::While;
using Loop = ClosingEffectSteps::Loop;

// The loops of each effect, in the order they run. The table is the effects' whole definition.
constexpr std::array<Loop, 1> kShrinkToCentreLine = {{{While::HeightAbove2, 1, 1, -2, -2}}};
// Moving an edge by 1 while the size loses 2 keeps the middle still. From 100 x 50, 24 steps give
// 52 x 2; the second loop then needs 27 steps, as width 0 still passes and the last one leaves -2.
constexpr std::array<Loop, 2> kShrinkToCentreThenNarrow = {
    {{While::HeightAbove2, 1, 1, -2, -2}, {While::WidthAtLeast0, 1, 0, -2, 0}}};
// The top moves down 1 for each 2 taken off the height, so the narrow strip closes on its own
// middle.
constexpr std::array<Loop, 2> kNarrowThenDrop = {
    {{While::WidthAbove2, 1, 0, -2, 0}, {While::HeightAtLeast0, 0, 1, 0, -2}}};
constexpr std::array<Loop, 2> kFlattenThenNarrow = {
    {{While::HeightAbove2, 0, 1, 0, -2}, {While::WidthAtLeast0, 1, 0, -2, 0}}};
// Left gains what the width loses, so the right edge stays where it is.
constexpr std::array<Loop, 1> kLeftEdgeRight = {{{While::WidthAtLeast0, 1, 0, -1, 0}}};
// Left stays put, so only the right edge moves.
constexpr std::array<Loop, 1> kRightEdgeLeft = {{{While::WidthAtLeast0, 0, 0, -1, 0}}};
// Takes 2 pixels a step where kTopEdgeDown takes 1, so the same height is gone in about half the
// steps.
constexpr std::array<Loop, 1> kBottomEdgeUp = {{{While::HeightAtLeast0, 0, 0, 0, -2}}};
constexpr std::array<Loop, 1> kTopEdgeDown = {{{While::HeightAtLeast0, 0, 1, 0, -1}}};
// From left 101 on a screen 1920 wide, the last step leaves left at 1921, after 1820 steps.
constexpr std::array<Loop, 1> kOutRight = {{{While::LeftUpToScreenWidth, 1, 0, 0, 0}}};
constexpr std::array<Loop, 1> kOutLeft = {{{While::AbsoluteLeftUpToWidth, -1, 0, 0, 0}}};
constexpr std::array<Loop, 1> kOutUp = {{{While::AbsoluteTopUpToHeight, 0, -1, 0, 0}}};
constexpr std::array<Loop, 1> kOutDown = {{{While::TopUpToScreenHeight, 0, 1, 0, 0}}};
// In the four diagonal effects the top alone decides when to stop; left is moved but not tested.
constexpr std::array<Loop, 1> kOutUpRight = {{{While::AbsoluteTopUpToHeight, 1, -1, 0, 0}}};
constexpr std::array<Loop, 1> kOutUpLeft = {{{While::AbsoluteTopUpToHeight, -1, -1, 0, 0}}};
constexpr std::array<Loop, 1> kOutDownLeft = {{{While::TopUpToScreenHeight, -1, 1, 0, 0}}};
constexpr std::array<Loop, 1> kOutDownRight = {{{While::TopUpToScreenHeight, 1, 1, 0, 0}}};
// "Min": a strip 24 pixels high drops to the bottom of the screen, shrinks to a button's size while
// rising to the right, and drops to the bottom again, where a taskbar button would be.
constexpr std::array<Loop, 4> kMinimise = {{{While::HeightAbove24, 0, 0, 0, -2},
                                            {While::TopUpToScreenHeightLess40, 0, 2, 0, 0},
                                            {While::WidthAbove25, 2, -2, -4, 0},
                                            {While::TopUpToScreenHeightLess40, 2, 2, 0, 0}}};

// Indexed by effect number, with an empty entry at 0 so that effect 1 sits at index 1. The spans
// point into the constant arrays above, which live as long as the program, so a ClosingEffectSteps
// can keep one. A further effect needs an entry here, a larger array size and a wider range check
// in loopsOf.
constexpr std::array<std::span<const Loop>, 17> kNumbered = {std::span<const Loop>(),
                                                             kShrinkToCentreLine,
                                                             kShrinkToCentreThenNarrow,
                                                             kNarrowThenDrop,
                                                             kFlattenThenNarrow,
                                                             kLeftEdgeRight,
                                                             kRightEdgeLeft,
                                                             kBottomEdgeUp,
                                                             kTopEdgeDown,
                                                             kOutRight,
                                                             kOutLeft,
                                                             kOutUp,
                                                             kOutDown,
                                                             kOutUpRight,
                                                             kOutUpLeft,
                                                             kOutDownLeft,
                                                             kOutDownRight};

std::span<const Loop> loopsOf(const ClosingEffect& effect) {
    switch (effect.kind()) {
    case ClosingEffect::Kind::Minimise:
        return kMinimise;
    case ClosingEffect::Kind::Numbered:
        if (effect.number() >= 1 && effect.number() <= 16)
            return kNumbered[static_cast<std::size_t>(effect.number())];
        return {};
    case ClosingEffect::Kind::Random:
        return {};
    }
    return {};
}

// Clamps instead of letting the cast wrap: 40000 becomes 32767, where wrapping would give -25536
// and a box with no area.
std::int16_t sixteenBits(std::int64_t value) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::clamp(value, lowest, highest));
}

} // namespace

CoverBox ClosingEffectSteps::startingBox(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    return CoverBox{left + 1, top, sixteenBits(width), sixteenBits(height)};
}

ClosingEffectSteps::ClosingEffectSteps(const ClosingEffect& effect, CoverBox start, ScreenSize screen)
    : m_loops(loopsOf(effect)), m_box(start), m_screen(screen) {}

bool ClosingEffectSteps::holds(While condition) const {
    // Wide arithmetic: the absolute value of the lowest 32-bit number has no 32-bit place.
    const std::int64_t left = m_box.left, top = m_box.top, width = m_box.width, height = m_box.height;
    switch (condition) {
    case While::HeightAbove2:
        return height > 2;
    case While::HeightAbove24:
        return height > 24;
    case While::HeightAtLeast0:
        return height >= 0;
    case While::WidthAbove2:
        return width > 2;
    case While::WidthAbove25:
        return width > 25;
    case While::WidthAtLeast0:
        return width >= 0;
    case While::LeftUpToScreenWidth:
        // Compared as floating point, so a fractional screen size is not cut to a whole number
        // first.
        return static_cast<double>(left) <= m_screen.width;
    case While::AbsoluteLeftUpToWidth:
        return std::abs(left) <= width;
    case While::AbsoluteTopUpToHeight:
        return std::abs(top) <= height;
    case While::TopUpToScreenHeight:
        return static_cast<double>(top) <= m_screen.height;
    case While::TopUpToScreenHeightLess40:
        // On a screen 1080 high this holds up to top 1040, so a strip dropping by 2 from an even
        // top ends at 1042.
        return static_cast<double>(top) <= m_screen.height - 40;
    }
    return false;
}

std::optional<CoverBox> ClosingEffectSteps::next() {
    // Several loops may be passed over in one call: a box that starts with height 2 skips the
    // first loop of effect 2 and begins to narrow at once. The index only goes forward, so a
    // finished loop does not resume if a later one makes its condition true again.
    while (m_loop < m_loops.size() && !holds(m_loops[m_loop].condition))
        ++m_loop;
    // The index stays at the end, so further calls also give nothing and current() keeps the last
    // place.
    if (m_loop == m_loops.size())
        return std::nullopt;
    const Loop& loop = m_loops[m_loop];
    // Every loop narrows or lowers only while the size is at least 0, so the 16-bit values never
    // wrap; left and top stay within a few screens of where they started.
    m_box.left += loop.left;
    m_box.top += loop.top;
    m_box.width = static_cast<std::int16_t>(m_box.width + loop.width);
    m_box.height = static_cast<std::int16_t>(m_box.height + loop.height);
    return m_box;
}

} // namespace mz
