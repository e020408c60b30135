/*
 * Tests the small reader of Visual Basic source lines that works on single lines of text. It
 * covers cutting a line into statements, matching keywords, spotting line continuations and
 * recognising where procedures begin and end. Two rules run through the tables: what stands in a
 * string or a comment is not code, and a keyword counts only if no further name character follows
 * it.
 */
#include "core/VbText.h"

#include <gtest/gtest.h>

namespace mz::vbtext {
namespace {

using Statements = std::vector<std::string_view>;

TEST(VbText, StatementsEndAtColonsAndAtTheCommentOutsideStrings) {
    struct Case {
        const char* line;
        Statements statements;
    };
    // A colon ends a statement, but not within a string, nor as part of := in a named argument. A
    // doubled quote stays inside its string, so the apostrophe in the \"say\" case starts no
    // comment. Empty statements are dropped: Label1 followed by two colons gives two entries, not
    // three.
    const Case cases[] = {
        {"", {}},
        {"   ' only a comment", {}},
        {"Case 1: DoIt: Select Case x ' note: not a statement", {"Case 1", "DoIt", "Select Case x"}},
        {"MsgBox \"a: 'b\": End Select", {"MsgBox \"a: 'b\"", "End Select"}},
        {"x = \"say \"\"hi\"\": 'x\" & y", {"x = \"say \"\"hi\"\": 'x\" & y"}},
        {"Call Show(Modal:=True): Rem the rest: x", {"Call Show(Modal:=True)"}},
        {"Remark = 1", {"Remark = 1"}}, // a name that begins with Rem
        {"\tCase Else:", {"Case Else"}},
        {"Label1:   : x", {"Label1", "x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(statementsOf(c.line), c.statements) << c.line;
}

TEST(VbText, KeywordsEndWhereANameCannotGoOn) {
    struct Case {
        const char* text;
        bool isCase;
        bool isEndSelect;
    };
    const Case cases[] = {
        {"Case 1", true, false},      {"  case else", true, false},
        {"\tCASE'x", true, false},    {"Case", true, false},
        {"Case:", true, false},       {"CaseCount = 1", false, false},
        {"Case_1 = 2", false, false}, {"Case\xC4 = 2", false, false}, // a code-page letter goes on with the name
        {"End Select", false, true},  {"end \t select ' done", false, true},
        {"EndSelect", false, false},  {"End Selection", false, false},
    };
    // Each text is tried against both keyword lists, so a match for one also has to be a miss for
    // the other.
    for (const auto& c : cases) {
        EXPECT_EQ(startsWithKeywords(c.text, {"Case"}), c.isCase) << c.text;
        EXPECT_EQ(startsWithKeywords(c.text, {"End", "Select"}), c.isEndSelect) << c.text;
    }
    // What is returned starts directly after the last keyword, with the blank before menusel still
    // there; blanks between the keywords may be of any number.
    EXPECT_EQ(afterKeywords("  Select   Case menusel", {"Select", "Case"}),
              std::optional<std::string_view>(" menusel"));
}

TEST(VbText, ALineEndingInABlankAndUnderscoreGoesOnAndGeneratedLinesAreKeptFromIt) {
    struct Case {
        const char* line;
        bool continues;
    };
    // The underscore needs a blank or tab before it and may have blanks after it. Comments
    // continue in the same way, so a generated comment that ends in a menu caption could swallow
    // the next line.
    const Case cases[] = {
        {"x = a _", true}, {"'File/Save _", true}, {"Dim x as Boolean'Save\t_  ", true}, {"'File/Save_", false},
        {"_", false},      {"x = \"_\"", false},   {"'Structure saved in: ", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(endsWithLineContinuation(c.line), c.continues) << c.line;
        const std::string kept = withoutLineContinuation(c.line);
        // A full stop is added at the very end only where the line would go on: \"x = a _\"
        // becomes \"x = a _.\", and other lines come back unchanged.
        EXPECT_EQ(kept, c.continues ? std::string(c.line) + "." : std::string(c.line));
        EXPECT_FALSE(endsWithLineContinuation(kept)) << kept;
    }
}

TEST(VbText, EndSubLinesAndProcedureHeadsAreReadAsVB6ReadsThem) {
    struct EndCase {
        const char* line;
        bool ends;
    };
    // A comment may follow End Sub, but another statement after a colon makes the line no match.
    const EndCase ends[] = {
        {"End Sub", true},   {"    End Sub", true},      {"\tend  sub  ' done", true}, {"End Sub'x", true},
        {"'End Sub", false}, {"x = 1 ' End Sub", false}, {"End Subroutine", false},    {"End Sub: x", false},
        {"Exit Sub", false}, {"End Function", false},
    };
    for (const auto& c : ends)
        EXPECT_EQ(isEndSubLine(c.line), c.ends) << c.line;

    struct HeadCase {
        const char* line;
        std::optional<ProcedureKind> kind;
        const char* name;
    };
    // Modifiers are skipped in any letter case. Property needs its Get or Let, a Declare has no
    // body and so is no head, and Subtotal must not be read as Sub.
    const HeadCase heads[] = {
        {"Private Sub mnuOpen_Click()", ProcedureKind::Sub, "mnuOpen_Click"},
        {"  public static function Twice(ByVal x As Long) As Long", ProcedureKind::Function, "Twice"},
        {"Friend Property Get Value() As Long", ProcedureKind::Property, "Value"},
        {"Property Let Value(ByVal v As Long)", ProcedureKind::Property, "Value"},
        {"Sub Main", ProcedureKind::Sub, "Main"},
        {"Property Value()", std::nullopt, nullptr},
        {"Private Declare Function GetTickCount Lib \"kernel32\" () As Long", std::nullopt, nullptr},
        {"Static Counter As Long", std::nullopt, nullptr},
        {"Private Subtotal As Long", std::nullopt, nullptr},
        {"Exit Function", std::nullopt, nullptr},
        {"End Sub", std::nullopt, nullptr},
    };
    for (const auto& c : heads) {
        const auto head = procedureHeadOf(c.line);
        // With the continue below, this keeps the null names of the non-heads from ever being
        // compared.
        ASSERT_EQ(head.has_value(), c.kind.has_value()) << c.line;
        if (!head)
            continue;
        EXPECT_EQ(head->kind, *c.kind) << c.line;
        EXPECT_EQ(head->name, c.name);
    }
}

} // namespace
} // namespace mz::vbtext
