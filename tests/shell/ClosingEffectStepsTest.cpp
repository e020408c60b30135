#include "shell/ClosingEffectSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>

namespace mz {

void PrintTo(const CoverBox& box, std::ostream* out) {
    *out << "{left " << box.left << ", top " << box.top << ", width " << box.width << ", height " << box.height << "}";
}

namespace {

struct EffectRun {
    int steps = 0;
    CoverBox end;
};

EffectRun runToTheEnd(const ClosingEffect& effect, CoverBox start, ScreenSize screen) {
    ClosingEffectSteps steps(effect, start, screen);
    EffectRun run{0, start};
    while (const auto next = steps.next()) {
        ++run.steps;
        run.end = *next;
        EXPECT_EQ(*next, steps.current());
    }
    return run;
}

TEST(ClosingEffectSteps, EffectTwoOnA600By400WindowShrinksToALineIn199StepsThenNarrowsIn102) {
    // 400 - 2 x 199 = 2 stops the first loop; the width is then 600 - 2 x 199 = 202, and 202 - 2 x 101
    // = 0 still counts, so the 102nd step takes it to -2.
    const CoverBox start = ClosingEffectSteps::startingBox(0, 0, 600, 400);
    EXPECT_EQ(start, (CoverBox{1, 0, 600, 400})) << "the cover is raised one pixel right of the window";
    ClosingEffectSteps steps(ClosingEffect::numbered(2), start, {1024, 768});
    for (int i = 0; i < 199; ++i)
        ASSERT_TRUE(steps.next()) << "step " << i + 1;
    EXPECT_EQ(steps.current(), (CoverBox{200, 199, 202, 2}));
    int narrowing = 0;
    while (const auto next = steps.next()) {
        ++narrowing;
        EXPECT_EQ(next->height, 2);
        EXPECT_EQ(next->top, 199);
    }
    EXPECT_EQ(narrowing, 102);
    EXPECT_EQ(steps.current(), (CoverBox{302, 199, -2, 2}));
    EXPECT_LT(steps.current().width, 0);
    EXPECT_FALSE(steps.next()) << "an animation that is over stays over";
}

TEST(ClosingEffectSteps, EveryEffectTakesItsStepsAndEndsWhereItsLoopsStop) {
    // A box at left 100, top 50, 300 x 200 pixels, on a 1024 x 768 screen.
    const CoverBox start{100, 50, 300, 200};
    const ScreenSize screen{1024, 768};
    struct Case {
        ClosingEffect effect;
        int steps;
        CoverBox end;
    };
    const Case cases[] = {
        // while height > 2 (+1, +1, -2, -2): 200 - 2k <= 2 at k = 99.
        {ClosingEffect::numbered(1), 99, {199, 149, 102, 2}},
        // as 1, then while width >= 0 (+1 left, -2 width): 102, 100, ... 0 are 52 steps, to -2.
        {ClosingEffect::numbered(2), 99 + 52, {251, 149, -2, 2}},
        // while width > 2 (+1 left, -2): 149 steps to 2; while height >= 0 (+1 top, -2): 101 steps to -2.
        {ClosingEffect::numbered(3), 149 + 101, {249, 151, 2, -2}},
        // while height > 2 (+1 top, -2): 99 steps to 2; while width >= 0 (+1 left, -2): 151 steps to -2.
        {ClosingEffect::numbered(4), 99 + 151, {251, 149, -2, 2}},
        // while width >= 0 (+1 left, -1 width): 300 .. 0 are 301 steps.
        {ClosingEffect::numbered(5), 301, {401, 50, -1, 200}},
        // while width >= 0 (-1 width): 301 steps, the left edge stays.
        {ClosingEffect::numbered(6), 301, {100, 50, -1, 200}},
        // while height >= 0 (-2 height): 200 .. 0 in twos are 101 steps.
        {ClosingEffect::numbered(7), 101, {100, 50, 300, -2}},
        // while height >= 0 (+1 top, -1 height): 201 steps.
        {ClosingEffect::numbered(8), 201, {100, 251, 300, -1}},
        // while left <= 1024 (+1): left 100 .. 1024 are 925 steps.
        {ClosingEffect::numbered(9), 925, {1025, 50, 300, 200}},
        // while |left| <= 300 (-1): left 100 .. -300 are 401 steps.
        {ClosingEffect::numbered(10), 401, {-301, 50, 300, 200}},
        // while |top| <= 200 (-1): top 50 .. -200 are 251 steps.
        {ClosingEffect::numbered(11), 251, {100, -201, 300, 200}},
        // while top <= 768 (+1): top 50 .. 768 are 719 steps.
        {ClosingEffect::numbered(12), 719, {100, 769, 300, 200}},
        // as 11, the left moving with it: right, left.
        {ClosingEffect::numbered(13), 251, {351, -201, 300, 200}},
        {ClosingEffect::numbered(14), 251, {-151, -201, 300, 200}},
        // as 12, the left moving with it: left, right.
        {ClosingEffect::numbered(15), 719, {-619, 769, 300, 200}},
        {ClosingEffect::numbered(16), 719, {819, 769, 300, 200}},
        // "Min": height 200 -> 24 in 88 steps; top 50 -> 730 (past 768 - 40) in 340 steps; width 300 -> 24
        // in 69 steps (left 238, top 592); top 592 -> 730 in 69 steps, left to 376.
        {ClosingEffect::minimise(), 88 + 340 + 69 + 69, {376, 730, 24, 24}},
        // No animation: any other number, and "Rnd" that was not drawn.
        {ClosingEffect::numbered(0), 0, start},
        {ClosingEffect::numbered(17), 0, start},
        {ClosingEffect::numbered(-1), 0, start},
        {ClosingEffect::random(), 0, start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect.minimises() ? std::string("Min") : "effect " + std::to_string(c.effect.number()));
        const EffectRun run = runToTheEnd(c.effect, start, screen);
        EXPECT_EQ(run.steps, c.steps);
        EXPECT_EQ(run.end, c.end);
    }
}

TEST(ClosingEffectSteps, SlidesCompareWithTheScreenSizeInFractionalPixels) {
    // A screen of 1024.5 pixels: left 1024 still fits, so effect 9 ends at 1025 after 925 steps as on
    // 1024; one of 1023.5 stops a step earlier.
    const CoverBox start{100, 50, 300, 200};
    EXPECT_EQ(runToTheEnd(ClosingEffect::numbered(9), start, {1024.5, 768}).steps, 925);
    EXPECT_EQ(runToTheEnd(ClosingEffect::numbered(9), start, {1023.5, 768}).steps, 924);
}

TEST(ClosingEffectSteps, AWindowWiderThanSixteenBitsStartsAtTheLargestWidth) {
    EXPECT_EQ(ClosingEffectSteps::startingBox(-5, 7, 40000, 70000), (CoverBox{-4, 7, 32767, 32767}));
    // A slide from far off the screen ends without a wrapped value.
    const EffectRun run = runToTheEnd(ClosingEffect::numbered(10), {-32767, 0, 32767, 10}, {1024, 768});
    EXPECT_EQ(run.steps, 1);
    EXPECT_EQ(run.end.left, -32768);
}

TEST(ClosingEffect, RndDrawsZeroToFifteenAndNeverSixteen) {
    struct Case {
        double uniform;
        int effect;
    };
    const Case cases[] = {
        {0.0, 0},        {1.0 / 16 - 1e-12, 0},          {1.0 / 16, 1}, {0.5, 8},
        {15.0 / 16, 15}, {std::nextafter(1.0, 0.0), 15}, {1.0, 15}, // a source that reaches 1 by rounding
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uniform);
        EXPECT_EQ(ClosingEffect::random().drawn(c.uniform), ClosingEffect::numbered(c.effect));
    }
    std::set<int> drawn;
    for (int i = 0; i < 1600; ++i)
        drawn.insert(ClosingEffect::random().drawn(i / 1600.0).number());
    EXPECT_EQ(drawn.size(), 16u);
    EXPECT_EQ(*drawn.rbegin(), 15);

    // Drawing 0 gives no animation at all.
    EXPECT_EQ(runToTheEnd(ClosingEffect::random().drawn(0.0), {100, 50, 300, 200}, {1024, 768}).steps, 0);
    // Only "Rnd" is drawn; the others stand for themselves.
    EXPECT_EQ(ClosingEffect::numbered(2).drawn(0.9), ClosingEffect::numbered(2));
    EXPECT_EQ(ClosingEffect::minimise().drawn(0.9), ClosingEffect::minimise());
}

} // namespace
} // namespace mz
