#include "core/CodePage.h"

#include <gtest/gtest.h>

namespace mz {
namespace {

TEST(CodePage, EveryWindows1252ByteSurvivesTheRoundTrip) {
    const auto& cp = CodePage::windows1252();
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const auto utf8 = cp.toUtf8(all);
    const auto back = cp.fromUtf8(utf8);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, all);
}

TEST(CodePage, MapsTheHighBytesAndTheUndefinedOnes) {
    const auto& cp = CodePage::windows1252();
    EXPECT_EQ(cp.toUtf8("\x80"), "\u20AC");
    EXPECT_EQ(cp.toUtf8("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
    EXPECT_EQ(cp.toUtf8("Schlie\xDF"
                        "en"),
              "Schließen");
    EXPECT_FALSE(cp.fromUtf8("\u4E2D")); // not in the code page
    EXPECT_FALSE(cp.fromUtf8("\xC3"));   // not UTF-8
    EXPECT_EQ(cp.fromUtf8Lossy("a\u4E2Db\xC3"), "a?b?");
}

} // namespace
} // namespace mz
