/*
 * Checks that a path is cut after its last slash or backslash, whichever comes later, so folder
 * and name joined give the path again. With a code page given, bytes inside a double-byte
 * character do not count.
 */
#include "core/PathText.h"

#include <gtest/gtest.h>

namespace mz {
namespace {

TEST(PathText, SplitsAtTheLastSlashOrBackslash) {
    struct Case {
        const char *path, *name, *folder;
    };
    const Case cases[] = {
        {"/home/u/menus/demo.map", "demo.map", "/home/u/menus/"},
        {"C:\\Menus\\demo.map", "demo.map", "C:\\Menus\\"},
        {"C:\\Menus\\", "", "C:\\Menus\\"},
        {"/mixed\\dir/file.frm", "file.frm", "/mixed\\dir/"},
        {"plain.map", "plain.map", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileNameOfPath(c.path), c.name) << c.path;
        EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.path;
    }
}

} // namespace
} // namespace mz

namespace mz {
namespace {

TEST(PathText, ADoubleByteCharacterWhoseTrailByteIsABackslashDoesNotSplit) {
    const CodePage& sjis = *CodePage::byName("932");
    const std::string folder = "C:\\\x95\x5C\\"; // C:\表\ (0x95 0x5C is 表)
    EXPECT_EQ(FileNameOfPath(folder + "menu.map", sjis), "menu.map");
    EXPECT_EQ(FolderOfPath(folder + "menu.map", sjis), folder);
    // The byte at index 4 is a trail byte here, so the cut falls after the backslash at index 2.
    EXPECT_EQ(FileNameOfPath("C:\\\x95\x5C", sjis), "\x95\x5C");
    EXPECT_EQ(FileNameOfPath("C:\\\x95\x5C"), ""); // as windows-1252 reads it, the last byte is "\"
}

} // namespace
} // namespace mz
