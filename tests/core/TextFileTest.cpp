/*
 * Pins down how text is cut into lines and joined again, and how a file is replaced on disk.
 * Splitting accepts CR LF and LF, while joining writes CR LF after each line, the last one
 * included. The write tests use a temporary folder and check content, permissions, leftovers and
 * error messages.
 */
#include "core/TextFile.h"
#include "core/FileWrite.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace mz {
namespace {

using test::TempFolder;

TEST(TextFile, SplitsCrLfLfAndALastLineWithoutEnd) {
    using Lines = std::vector<std::string>;
    // Empty text has no lines at all, while a lone line end, tested further down, makes one empty
    // line.
    EXPECT_EQ(splitLines(""), Lines{});
    EXPECT_EQ(splitLines("a\r\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(splitLines("a\nb"), (Lines{"a", "b"}));
    EXPECT_EQ(splitLines("a\r\n\r\nb\n"), (Lines{"a", "", "b"}));
    EXPECT_EQ(splitLines("\r\n"), (Lines{""}));
    EXPECT_EQ(splitLines("a\rb\r\n"), (Lines{"a\rb"})); // a lone CR is part of its line
    EXPECT_EQ(joinLinesCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(TextFile, AtomicWriteReplacesTheFileAndKeepsItsPermissions) {
    TempFolder folder;
    const auto path = folder.write("f.txt", "old");
    ::chmod(path.c_str(), 0600);
    ASSERT_TRUE(writeFileAtomically(path, "new\r\n", LinkAtPath::ReplaceTarget));
    EXPECT_EQ(TempFolder::read(path), "new\r\n");
    struct stat info {};
    ::stat(path.c_str(), &info);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Nothing else is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(TextFile, WriteErrorsNameTheFile) {
    TempFolder folder;
    // The missing folder is not created on the way; the write fails instead.
    auto intoMissingFolder = writeFileAtomically(folder / "no" / "f.txt", "x", LinkAtPath::ReplaceTarget);
    ASSERT_FALSE(intoMissingFolder);
    EXPECT_NE(intoMissingFolder.error().message.find("f.txt"), std::string::npos);
    auto ontoFolder = writeFileAtomically(folder.path(), "x", LinkAtPath::ReplaceTarget);
    ASSERT_FALSE(ontoFolder);
    EXPECT_NE(ontoFolder.error().message.find("folder"), std::string::npos);
}

} // namespace
} // namespace mz
