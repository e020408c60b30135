/*
 * Checks how a text of Visual Basic code is divided into blocks and how a block is found by its
 * key: a Case branch by the path that ends its Case line, a procedure's body by its head line.
 * Fixed texts pin the rules for nested Selects, comments, duplicates and missing ends. A random
 * test then compares the lookups with plain scans written out here. `take` also records that a
 * block was used, which the lists of unused and untaken blocks depend on, while `find` works on a
 * const object.
 */
#include "codegen/CarriedCode.h"

#include "core/TextFile.h"
#include "core/VbText.h"

#include <gtest/gtest.h>

#include <random>

namespace mz::test {
namespace {

std::vector<std::string> bodyFor(CarriedCode& code, std::string_view key) {
    const auto block = code.take(key);
    if (!block)
        return {"<none>"};
    const auto body = code.bodyOf(*block);
    return {body.begin(), body.end()};
}

// A block is known by the number of its head line, counted from 0, as noted beside the lines of
// the texts below.
std::vector<std::size_t> headsOf(const std::vector<CarriedBlock>& blocks) {
    std::vector<std::size_t> heads;
    for (const auto& block : blocks)
        heads.push_back(block.headLine);
    return heads;
}

using Lines = std::vector<std::string>;

TEST(CarriedCode, CaseBranchesAreFoundByTheEndOfTheirCaseLine) {
    auto code = CarriedCode::caseBranches("Case 1002'(Edit/Font)\r\n"        // 0
                                          "    ShowFont\r\n"                 // 1
                                          "Case 1003'(Edit/Font)\r\n"        // 2: a later copy loses
                                          "Later\r\n"                        // 3
                                          "Case 1004'(File/Open (recent))\n" // 4: a path with parentheses
                                          "    Select Case x\n"              // 5
                                          "Case 1'(Exit)\n"                  // 6: the inner Select's
                                          "    y\n"                          // 7
                                          "    End Select\r\n"               // 8
                                          "  Case 9'(Exit)\r\n"              // 9: the dispatch's, indented
                                          "Unload Me\r\n"                    // 10
                                          "Case Else\r\n"                    // 11
                                          "End Select");                     // 12
    EXPECT_EQ(bodyFor(code, "Edit/Font"), (Lines{"    ShowFont"}));
    EXPECT_EQ(bodyFor(code, "File/Open (recent)"),
              (Lines{"    Select Case x", "Case 1'(Exit)", "    y", "    End Select"}));
    EXPECT_EQ(bodyFor(code, "recent)"), bodyFor(code, "File/Open (recent)")); // the line ends with "(recent))" too
    EXPECT_EQ(bodyFor(code, "Exit"), (Lines{"Unload Me"}));
    // The key is matched as "(" + path + ")": the end of a path alone does not match.
    EXPECT_EQ(bodyFor(code, "Font"), (Lines{"<none>"}));
    EXPECT_EQ(bodyFor(code, "Else"), (Lines{"<none>"}));
    EXPECT_EQ(bodyFor(code, "Missing"), (Lines{"<none>"}));

    EXPECT_EQ(headsOf(code.blocks()), (std::vector<std::size_t>{0, 2, 4, 9}));
    EXPECT_EQ(headsOf(code.unusedBlocks()), (std::vector<std::size_t>{2}));
    EXPECT_EQ(headsOf(code.untakenBlocks()), (std::vector<std::size_t>{2, 11}));
}

TEST(CarriedCode, TheDispatchDividesAtItsOwnCaseLinesAndEndsAtItsOwnEndSelect) {
    // caseLines and endSelect hold line numbers from 0. `end` is the line of the procedure's End
    // Sub or, when there is none, the number of lines, as with the 9 of the third case.
    struct Case {
        const char* what;
        std::vector<std::string_view> lines;
        std::vector<std::size_t> caseLines;
        std::optional<std::size_t> endSelect;
        std::size_t end;
    };
    const Case cases[] = {
        {"as generated", {"Case 1000'(A)", "Stop", "Case Else", "End Select", "End Sub"}, {0, 2}, 3, 4},
        {"inner Selects in the first column, nested, any letter case, on one line",
         {"Case 1000'(A)", "Select Case x", "Case 1", "select case y", "CASE ELSE", "End Select", "Case Else",
          "  End Select ' x", "Select Case z: Case 1: End Select", "Case 1001'(B)", "End Select", "End Sub"},
         {0, 9},
         10,
         11},
        {"names that begin with Case, a Case after a line continuation, comments and strings",
         {"' a note of the user's", "Case 1000'(A)", "CaseCount = 1", "Case_2 = 3", "x = Foo(1, _", "Case)",
          "MsgBox \"Case 1\": ' Case 2", "\tcase 1001: Beep '(B)", "Case"},
         {1, 7, 8},
         std::nullopt,
         9},
        {"after the End Select up to the procedure's end, whatever stands there",
         {"Case 1000'(A)", "End Select", "Case 1001'(B)", "    End Sub ' indented", "Case 1002'(C)"},
         {0},
         1,
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DispatchSection section = dispatchSectionOf(c.lines);
        EXPECT_EQ(section.caseLines, c.caseLines);
        EXPECT_EQ(section.endSelect, c.endSelect);
        EXPECT_EQ(section.end, c.end);
    }
}

TEST(CarriedCode, ProcedureBodiesEndWhereVB6EndsAProcedure) {
    auto code = CarriedCode::procedureBodies("Private Sub mnuOpen_Click()\r\n" // 0
                                             "    OpenIt\r\n"                  // 1
                                             "'End Sub\r\n"                    // 2: a comment
                                             "    End Sub ' indented\r\n"      // 3: the end
                                             "*******************\r\n"         // 4
                                             "Private Sub mnuOpen_Click()\r\n" // 5: a second copy loses
                                             "    Other\r\n"                   // 6
                                             "End Sub\r\n"                     // 7
                                             "*******************\r\n"         // 8
                                             "Private Sub mnuQuit_Click()\r\n" // 9
                                             "    Unload Me\r\n");             // 10: no End Sub before the end
    EXPECT_EQ(bodyFor(code, "Private Sub mnuOpen_Click()"), (Lines{"    OpenIt", "'End Sub"}));
    EXPECT_EQ(bodyFor(code, "Private Sub mnuQuit_Click()"), (Lines{"    Unload Me"}));
    // The head has to match exactly: another letter case or a blank at the end finds nothing.
    EXPECT_EQ(bodyFor(code, "Private Sub mnuopen_Click()"), (Lines{"<none>"}));
    EXPECT_EQ(bodyFor(code, "Private Sub mnuOpen_Click() "), (Lines{"<none>"}));

    EXPECT_EQ(headsOf(code.blocks()), (std::vector<std::size_t>{0, 5, 9}));
    EXPECT_EQ(headsOf(code.unusedBlocks()), (std::vector<std::size_t>{5}));
}

// The plain searches from the top of the file that the index stands in for: the dispatch's Case lines
// in order, each block up to where the dispatch says it ends.
std::optional<Lines> scanForCase(const Lines& lines, const std::string& path) {
    const std::string key = "(" + path + ")";
    // The bounds come from dispatchSectionOf itself, so the comparison tests which block a key
    // finds; the bounds have their own test above.
    const DispatchSection section = dispatchSectionOf(std::vector<std::string_view>(lines.begin(), lines.end()));
    for (std::size_t i = 0; i < section.caseLines.size(); ++i) {
        const std::size_t head = section.caseLines[i];
        if (!lines[head].ends_with(key))
            continue;
        // The body starts after the Case line, which is not part of it, and may be empty.
        return Lines(lines.begin() + static_cast<long>(head) + 1,
                     lines.begin() + static_cast<long>(section.blockEnd(i)));
    }
    return std::nullopt;
}

// The first equal line is the head, and the body goes up to the first End Sub line or, without
// one, to the last line. A missing head gives nullopt, which differs from an empty body.
std::optional<Lines> scanForProcedure(const Lines& lines, const std::string& head) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != head)
            continue;
        Lines body;
        for (std::size_t j = i + 1; j < lines.size() && !vbtext::isEndSubLine(lines[j]); ++j)
            body.push_back(lines[j]);
        return body;
    }
    return std::nullopt;
}

// Looks up with `find`, so many keys can be tried on one const index, and gives the same kind of
// result as the scans, for direct comparison.
std::optional<Lines> indexed(const CarriedCode& code, const std::string& key) {
    const auto block = code.find(key);
    if (!block)
        return std::nullopt;
    const auto body = code.bodyOf(*block);
    return Lines(body.begin(), body.end());
}

TEST(CarriedCode, FindsWhatAScanFromTheTopFinds) {
    // Files made of the pieces that matter: Case marks, parentheses, End Sub, both line ends.
    const char* pieces[] = {"Case",          "(",          ")", "a", "/",          "End Sub",
                            "\r\n",          "\n",         "'", " ", "Case 1'(a)", "b",
                            "Select Case x", "End Select", " ", ":", "_"};
    // The fixed seed makes the same 3000 files in every run, so a failure can be repeated. Each
    // file has 0 to 29 pieces.
    std::mt19937 random(7);
    for (int file = 0; file < 3000; ++file) {
        std::string text;
        for (int n = static_cast<int>(random() % 30); n > 0; --n)
            text += pieces[random() % std::size(pieces)];
        const auto lines = splitLines(text);
        const auto cases = CarriedCode::caseBranches(text);
        const auto procedures = CarriedCode::procedureBodies(text);
        Lines keys = {"", "a", "a/b", "(a)", "a)", ")"};
        // Each line of the file serves as a key too, since random text would seldom match a fixed
        // procedure head. The fixed keys aim at the parentheses: "a)" as a path looks for a line
        // that ends with "(a))".
        keys.insert(keys.end(), lines.begin(), lines.end());
        for (const auto& key : keys) {
            ASSERT_EQ(indexed(cases, key), scanForCase(lines, key)) << "file [" << text << "] path [" << key << "]";
            ASSERT_EQ(indexed(procedures, key), scanForProcedure(lines, key))
                << "file [" << text << "] head [" << key << "]";
        }
    }
}

TEST(CarriedCode, AnEmptyFileHasNoBlocks) {
    const auto cases = CarriedCode::caseBranches("");
    const auto procedures = CarriedCode::procedureBodies("");
    for (const CarriedCode* code : {&cases, &procedures}) {
        // Even the empty key must find nothing: an empty text may not count as one empty line that
        // could serve as a head.
        EXPECT_FALSE(code->find("").has_value());
        EXPECT_TRUE(code->blocks().empty());
        EXPECT_TRUE(code->unusedBlocks().empty());
    }
}

} // namespace
} // namespace mz::test
