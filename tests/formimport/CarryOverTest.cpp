/*
 * Checks how click procedures are found in VB6 form code and copied out for the menu rows.
 * parseSubHead judges a single line, while buildVBMenuSuckedCode takes a form and the wanted heads
 * and returns the blocks in the order of those heads, together with warnings. The expected bytes
 * are spelled out in full, so line ends, indentation and the asterisk row after each block are
 * part of what is tested.
 */
#include "formimport/ClickProcedureIndex.h"
#include "formimport/VBMenuSuckedCode.h"
#include "tests/formimport/FormText.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace mz::test {
namespace {

// Keywords are matched in any case and as whole words, so "Private Subtotal" is no head; blanks
// around the parentheses and a comment after them do no harm.
TEST(ClickProcedureHeads, AreRecognisedAsVB6WritesThem) {
    struct Case {
        const char* line;
        const char* name; // nullptr: not a procedure head
        // Also true when something other than a comment follows empty parentheses, as in "() As
        // Long".
        bool hasParameters;
    };
    const Case cases[] = {
        {"Private Sub mnuOpen_Click()", "mnuOpen_Click", false},
        {"Public Sub mnuOpen_Click()", "mnuOpen_Click", false},
        {"Friend Static Sub mnuOpen_Click()", "mnuOpen_Click", false},
        {"Sub mnuOpen_Click ( )", "mnuOpen_Click", false},
        {"  private sub mnuOpen_Click() ' opens a file", "mnuOpen_Click", false},
        {"Private Sub \xB1\xE2\xC3\xCA_Click()", "\xB1\xE2\xC3\xCA_Click", false},
        {"Private Sub mnu_Click(Index As Integer)", "mnu_Click", true},
        {"Sub mSortOption_Click (index As Integer)", "mSortOption_Click", true},
        {"Private Sub mnuOpen_Click() As Long", "mnuOpen_Click", true},
        {"'Private Sub mnuOpen_Click()", nullptr, false},
        {"Private Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)", nullptr, false},
        {"Private Subtotal As Long", nullptr, false},
        {"    Call mnuOpen_Click", nullptr, false},
        {"Exit Sub", nullptr, false},
    };
    for (const auto& c : cases) {
        const auto head = parseSubHead(c.line);
        // Nothing is left to compare for these lines, and head must not be dereferenced when it is
        // empty.
        if (!c.name) {
            EXPECT_FALSE(head.has_value()) << c.line;
            continue;
        }
        ASSERT_TRUE(head.has_value()) << c.line;
        EXPECT_EQ(head->name, c.name);
        EXPECT_EQ(head->hasParameters, c.hasParameters) << c.line;
    }
}

TEST(VBMenuSuckedCode, CarriesTheFirstProcedureOfEachRowUpToWhereVB6EndsIt) {
    // mnuOpen ends at its indented End Sub, as in VB6: the comment lines after it and a second
    // procedure of that name are not its body. A commented End Sub ends nothing.
    const auto form = formOf({"Attribute VB_Name = \"Form1\"", "Private Sub mnuOpen_Click()", "    'Open it",
                              "    If a Then Exit Sub", "    'End Sub", "x = 1 'End Sub", "  End Sub",
                              "' a note below the procedure", "Private Sub mnuOpen_Click()", "    second = True",
                              "End Sub", "Public Sub MNUSAVE_click() ' saves", "    Save", "End Sub ' of Save",
                              "Private Sub mnuRecent_Click(Index As Integer)", "    Open Index", "End Sub"});
    // mnuMissing has no procedure in the form and mnuRecent's takes an Index, so neither gets a
    // block.
    const std::vector<std::string> list7 = {"Private Sub mnuOpen_Click()", "Private Sub mnuMissing_Click()",
                                            "Private Sub mnuSave_Click()", "Private Sub mnuRecent_Click()"};
    const auto code = buildVBMenuSuckedCode(form, list7);
    // The head is written as the list has it, not as the form does: "Public Sub MNUSAVE_click() '
    // saves" comes out as "Private Sub mnuSave_Click()". The closing line is likewise reduced to a
    // plain "End Sub", without its indentation or comment, while body lines keep theirs.
    EXPECT_EQ(code.bytes, "Private Sub mnuOpen_Click()\r\n    'Open it\r\n    If a Then Exit Sub\r\n    'End Sub\r\n"
                          "x = 1 'End Sub\r\nEnd Sub\r\n*******************\r\n"
                          "Private Sub mnuSave_Click()\r\n    Save\r\nEnd Sub\r\n*******************\r\n");
    // Rows left without a block are no reason for a warning.
    EXPECT_TRUE(code.warnings.empty());
}

TEST(VBMenuSuckedCode, BodyWithoutEndSubStopsAtTheNextProcedureOrTheFileEnd) {
    // Any procedure head ends a body without End Sub: a Sub's, a Function's, a Property's.
    const auto form =
        formOf({"Private Sub mnuA_Click()", "    a = 1", "Private Sub mnuB_Click()", "    b = 2", "End Sub",
                "Private Sub mnuC_Click()", "    c = 3", "Private Function Twice(x)", "    Twice = 2 * x",
                "End Function", "Private Sub mnuD_Click()", "    d = 4", "Public Property Get Count() As Long",
                "End Property", "Private Sub mnuE_Click()", "    e = 5"});
    // mnuC is asked for twice, as when two rows share a procedure name.
    const auto code = buildVBMenuSuckedCode(form, {"Private Sub mnuA_Click()", "Private Sub mnuB_Click()",
                                                   "Private Sub mnuC_Click()", "Private Sub mnuC_Click()",
                                                   "Private Sub mnuD_Click()", "Private Sub mnuE_Click()"});
    // Each block is closed with "End Sub" even where the form has none, and mnuC's is written once
    // per request.
    EXPECT_EQ(code.bytes, "Private Sub mnuA_Click()\r\n    a = 1\r\nEnd Sub\r\n*******************\r\n"
                          "Private Sub mnuB_Click()\r\n    b = 2\r\nEnd Sub\r\n*******************\r\n"
                          "Private Sub mnuC_Click()\r\n    c = 3\r\nEnd Sub\r\n*******************\r\n"
                          "Private Sub mnuC_Click()\r\n    c = 3\r\nEnd Sub\r\n*******************\r\n"
                          "Private Sub mnuD_Click()\r\n    d = 4\r\nEnd Sub\r\n*******************\r\n"
                          "Private Sub mnuE_Click()\r\n    e = 5\r\nEnd Sub\r\n*******************\r\n");
    // Five blocks come from procedures without an "End Sub", but mnuC is reported once for its
    // two, which leaves mnuA, mnuC, mnuD and mnuE in this order.
    ASSERT_EQ(code.warnings.size(), 4u);
    EXPECT_NE(code.warnings[0].find("\"mnuA_Click\" (line 1 of \"test.frm\")"), std::string::npos) << code.warnings[0];
    EXPECT_NE(code.warnings[1].find("carried up to line 7, before the next procedure."), std::string::npos)
        << code.warnings[1];
    // The last warning is mnuE's, which has no further procedure after it.
    EXPECT_NE(code.warnings[3].find("the end of the file"), std::string::npos) << code.warnings[3];
}

} // namespace
} // namespace mz::test
