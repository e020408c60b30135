/*
 * Runs the declarations generator for both visibilities in a temporary folder and compares the
 * returned text, the message, the title and the file on disk with expected bytes. The private
 * output is held against a stored fixture. The public one is derived from that same fixture line
 * by line, so a change to the fixture moves both expectations.
 */
#include "core/OutputFiles.h"
#include "core/TextFile.h"
#include "tests/codegen/GeneratorTestSupport.h"
#include "tests/support/TempFolder.h"
#include "workflows/GeneratorRuns.h"

#include <gtest/gtest.h>

namespace mz::test {
namespace {

TEST(Declarations, PrivateFileIsByteExact) {
    TempFolder app;
    const auto outcome = GenerateDeclarations(DeclarationsVisibility::Private, app.path());
    ASSERT_TRUE(outcome.ok()) << outcome.error().message;
    const auto expected = fixture("MenuPrivateDeclares.txt");
    // Checks the fixture itself first: crLfLines records a failure if the text does not end with
    // CR LF, so a file with converted line endings shows up here and not as an unclear byte
    // difference.
    ASSERT_EQ(crLfLines(expected).size(), 117u);
    EXPECT_EQ(TempFolder::read(app / kPrivateDeclaresFile), expected);
    EXPECT_EQ(outcome->text, expected);
    EXPECT_EQ(outcome->message, "Private declares are sitting on clipboard and waiting for you, anyway you can look "
                                "at them in below text box.");
    EXPECT_EQ(outcome->title, "Q.X. Menu Zindle ");
    EXPECT_EQ(filesIn(app.path()), (std::set<std::string>{kPrivateDeclaresFile}));
}

TEST(Declarations, PublicFileDiffersInItsKeywordAndOneAlias) {
    TempFolder app;
    const auto outcome = GenerateDeclarations(DeclarationsVisibility::Public, app.path());
    ASSERT_TRUE(outcome.ok());
    const auto lines = crLfLines(TempFolder::read(app / kPublicDeclaresFile));
    const auto privateLines = crLfLines(fixture("MenuPrivateDeclares.txt"));
    // Has to stop the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(lines.size(), privateLines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_FALSE(lines[i].starts_with("Private "));
        std::string expected = privateLines[i];
        // The 8 is the length of "Private " with its blank, so "Private Const" becomes "Public
        // Const"; comment lines lack the prefix and are compared unchanged.
        if (expected.starts_with("Private "))
            expected.replace(0, 8, "Public ");
        if (i + 1 == 69) // SetWindowLong: only here does the public file put a blank before Alias
            EXPECT_EQ(lines[i], "Public Declare Function SetWindowLong Lib \" user32\" Alias\" SetWindowLongA\" (ByVal "
                                "hwnd As Long, ByVal nIndex As Long, ByVal dwNewLong As Long) As Long");
        else
            EXPECT_EQ(lines[i], expected);
    }
    EXPECT_EQ(lines[0], "'Declaration section");
    EXPECT_EQ(lines[59], "'Menu colors");
    EXPECT_EQ(lines[75], "Public Const MF_BYPOSITION = &H400&");
    EXPECT_EQ(outcome->message, "Public declares are sitting on clipboard and waiting for you, anyway you can look "
                                "at them in below text box.");
    // Both files stay side by side.
    ASSERT_TRUE(GenerateDeclarations(DeclarationsVisibility::Private, app.path()).ok());
    EXPECT_EQ(filesIn(app.path()), (std::set<std::string>{kPrivateDeclaresFile, kPublicDeclaresFile}));
}

TEST(Declarations, AFolderThatCannotBeWrittenGivesAnErrorNamingTheFile) {
    TempFolder app;
    const auto outcome = GenerateDeclarations(DeclarationsVisibility::Private, app / "missing");
    ASSERT_FALSE(outcome.ok());
    EXPECT_NE(outcome.error().message.find(displayPath(app / "missing" / kPrivateDeclaresFile)), std::string::npos)
        << outcome.error().message;
}

} // namespace
} // namespace mz::test
