/*
 * Checks how findReplacementCode cuts one menu's dispatch code out of a form's text, and when
 * replacementRefusal turns a structure away. The search goes from the comment with the wanted
 * identifier to the Select Case menusel line after it, then takes the lines that follow, through
 * End Sub. A missing start is an error; a missing end gives a warning beside the code found.
 * Messages count the form's lines from 1.
 */
#include "formimport/ReplacementCode.h"
#include "tests/formimport/FormText.h"
#include "tests/support/ItemRows.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace mz::test {
namespace {

const std::string kId = "0123456789";

TEST(ReplacementCode, TakesTheDispatchSectionAfterTheRightIdentifier) {
    // The general-section comment of another menu, then this menu's code pasted into a procedure that
    // ends with an indented End Sub, then a second procedure that must not be taken.
    const auto form =
        formOf({"'Menu identification number: 0999999999", "Private Sub Form_Click()",
                " 'Menu identification number: 0123456789", "'Menu identification number: sys0123456",
                "'Menu identification number: 0123456789", "Dim hPopupMenu1 As Long", " Select Case menusel",
                "Select Case menusel", "Case 1000'(Open)", "    OpenFile", "    'End Sub", "Case Else", "End Select",
                "    End Sub ' of the click", "End Sub", "Private Sub Other()", "End Sub"});
    const auto code = findReplacementCode(form, kId);
    ASSERT_TRUE(code.ok()) << code.error().message;
    // Had the indented Select Case line started the section, the unindented one would be the first
    // line taken; had the commented End Sub ended it, Case Else would be missing. The real end is
    // indented and has a trailing comment, and is itself taken.
    EXPECT_EQ(code->bytes, "Case 1000'(Open)\r\n    OpenFile\r\n    'End Sub\r\nCase Else\r\nEnd Select\r\n"
                           "    End Sub ' of the click\r\n");
    EXPECT_TRUE(code->warnings.empty());
}

TEST(ReplacementCode, FileEndCasesEndWithAClearMessage) {
    // The identifiers differ in the last digit only, 8 against 9.
    const auto notFound =
        findReplacementCode(formOf({"'Menu identification number: 0123456788", "Select Case menusel"}), kId);
    ASSERT_FALSE(notFound.ok());
    EXPECT_EQ(notFound.error().message,
              "Appropriate menu code with right MapFileUniqueID not found in this .frm. Ending procedure.....");

    const auto noSelect =
        findReplacementCode(formOf({"x", "'Menu identification number: 0123456789", "Case 1000'(Open)"}), kId);
    ASSERT_FALSE(noSelect.ok());
    EXPECT_NE(noSelect.error().message.find("line 2 of \"test.frm\""), std::string::npos) << noSelect.error().message;
    EXPECT_NE(noSelect.error().message.find("\"Select Case menusel\""), std::string::npos);

    const auto noEnd = findReplacementCode(
        formOf({"'Menu identification number: 0123456789", "Select Case menusel", "Case 1000'(Open)", "  Go"}), kId);
    ASSERT_TRUE(noEnd.ok());
    EXPECT_EQ(noEnd->bytes, "Case 1000'(Open)\r\n  Go\r\n");
    ASSERT_EQ(noEnd->warnings.size(), 1u);
    EXPECT_NE(noEnd->warnings[0].find("line 2 of \"test.frm\""), std::string::npos) << noEnd->warnings[0];
    EXPECT_NE(noEnd->warnings[0].find("the end of the file."), std::string::npos) << noEnd->warnings[0];

    // Without an end, the procedure is cut before the next one, as VB6 would cut it.
    const auto cut =
        findReplacementCode(formOf({"'Menu identification number: 0123456789", "Select Case menusel",
                                    "Case 1000'(Open)", "  Go", "Private Function Other() As Long", "End Function"}),
                            kId);
    ASSERT_TRUE(cut.ok());
    EXPECT_EQ(cut->bytes, "Case 1000'(Open)\r\n  Go\r\n");
    ASSERT_EQ(cut->warnings.size(), 1u);
    EXPECT_NE(cut->warnings[0].find("taken up to line 4, before the next procedure."), std::string::npos)
        << cut->warnings[0];
}

TEST(ReplacementCode, RefusesAStructureWithoutRowsOrIdentifier) {
    MenuStructure structure;
    // An ASSERT, because reading through an empty optional is undefined. This structure lacks rows
    // and identifier alike, and the message about the missing structure comes first.
    ASSERT_TRUE(replacementRefusal(structure).has_value());
    EXPECT_EQ(replacementRefusal(structure)->message, " No menu structure opened, ending procedure....");
    structure.appendRow(newItem("Open"));
    ASSERT_TRUE(replacementRefusal(structure).has_value());
    EXPECT_EQ(replacementRefusal(structure)->message,
              "Missing MapFileUniqueID, ending....\nCauses and solutions:\n1. You have structure that is new and not "
              "saved ! \n2. You have structure that is sucked from vb menus and not saved ! ");
    structure.setIdentity(MapIdentity{kId, "a.map", "/a.map"});
    EXPECT_FALSE(replacementRefusal(structure).has_value());
}

} // namespace
} // namespace mz::test
