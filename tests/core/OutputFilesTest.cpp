/*
 * Checks which output file name ShowOutputFileName gives for a button index and a section caption.
 */
#include "core/OutputFiles.h"

#include <gtest/gtest.h>

namespace mz::test {
namespace {

TEST(OutputSet, EachViewerButtonShowsItsFile) {
    struct Case {
        int index;
        std::string caption;
        std::string file;
    };
    // The caption matters only for index 2; indexes 0, 1 and 3 have one file each here. An index
    // outside 0 to 3, such as 4 or -1, gives an empty name.
    const Case cases[] = {
        {0, kGeneralSectionCaption, "MenuMainCode.txt"},
        {1, kFormQueryUnloadCaption, "MenuFormLoadCode.txt"},
        {2, "General section of form", "MenuGeneralSectionCode.txt"},
        {2, "Form_QueryUnload", "MenuFormQueryUnloadCode.txt"},
        // Only the exact caption shows the general section; anything else is the unload code.
        {2, "general section of form", "MenuFormQueryUnloadCode.txt"},
        {2, "", "MenuFormQueryUnloadCode.txt"},
        {3, kGeneralSectionCaption, "MenuPicturesComment.txt"},
        {4, kGeneralSectionCaption, ""},
        {-1, kGeneralSectionCaption, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShowOutputFileName(c.index, c.caption), c.file) << c.index << " " << c.caption;
}

} // namespace
} // namespace mz::test
