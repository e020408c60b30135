#include "shell/SplashWindow.h"
#include "shell/StartUp.h"
#include "tests/support/WidgetTest.h"

#include <QElapsedTimer>
#include <QImage>

namespace mz::test {
namespace {

bool isRed(QColor colour) {
    return colour.red() > 160 && colour.green() < 90 && colour.blue() < 90;
}

TEST_F(WidgetTest, TheSplashPictureFitsItsWindowWithItsBorderAllRoundAndItsTitleWhole) {
    SplashWindow splash;
    const QImage picture = splash.grab().toImage();
    ASSERT_EQ(picture.size(), QSize(320, 220));
    const QColor border(0x80, 0x80, 0x80);
    for (int x = 0; x < picture.width(); ++x) {
        ASSERT_EQ(picture.pixelColor(x, 0), border) << "top, x " << x;
        ASSERT_EQ(picture.pixelColor(x, picture.height() - 1), border) << "bottom, x " << x;
    }
    for (int y = 0; y < picture.height(); ++y) {
        ASSERT_EQ(picture.pixelColor(0, y), border) << "left, y " << y;
        ASSERT_EQ(picture.pixelColor(picture.width() - 1, y), border) << "right, y " << y;
    }
    // The red title is drawn, and ends clear of the right edge: it was not cut there.
    int rightmostRed = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (isRed(picture.pixelColor(x, y)))
                rightmostRed = std::max(rightmostRed, x);
    ASSERT_GE(rightmostRed, 0) << "no title";
    EXPECT_LT(rightmostRed, picture.width() - 10) << "the title runs to the edge";
}

TEST_F(WidgetTest, TheSplashStaysThreeSecondsNeverLessAndHardlyMore) {
    SplashWindow splash;
    QElapsedTimer shown;
    shown.start();
    splash.showFor(kSplashTime);
    const auto stayed = shown.elapsed();
    splash.close();
    EXPECT_GE(stayed, 3000);
    // A coarse timer, which may end 5 % early, fails the first bound; the second is wide, as a loaded
    // machine may be slow to wake the program.
    EXPECT_LE(stayed, 3500) << "never early, hardly late";
}

} // namespace
} // namespace mz::test
