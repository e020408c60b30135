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
