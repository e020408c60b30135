#include "codegen/CarriedCode.h"

#include "core/TextFile.h"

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
                                          "Case 1\n"                         // 6: a Case in the first column ends it
                                          "    y\n"                          // 7
                                          "Case Else\r\n"                    // 8
                                          "End Select\r\n"                   // 9
                                          "Case 9'(Exit)\r\n"                // 10
                                          "Unload Me");                      // 11: the last block ends with the file
    EXPECT_EQ(bodyFor(code, "Edit/Font"), (Lines{"    ShowFont"}));
    EXPECT_EQ(bodyFor(code, "File/Open (recent)"), (Lines{"    Select Case x"}));
    EXPECT_EQ(bodyFor(code, "recent)"), (Lines{"    Select Case x"})); // the line ends with "(recent))" too
    EXPECT_EQ(bodyFor(code, "Exit"), (Lines{"Unload Me"}));
    // The key is matched as "(" + path + ")": the end of a path alone does not match.
    EXPECT_EQ(bodyFor(code, "Font"), (Lines{"<none>"}));
    EXPECT_EQ(bodyFor(code, "Else"), (Lines{"<none>"}));
    EXPECT_EQ(bodyFor(code, "Missing"), (Lines{"<none>"}));

    EXPECT_EQ(headsOf(code.blocks()), (std::vector<std::size_t>{0, 2, 4, 10}));
    EXPECT_EQ(headsOf(code.unusedBlocks()), (std::vector<std::size_t>{2}));
}

TEST(CarriedCode, ACaseBlockEndsOnlyAtALineThatBeginsWithCase) {
    auto code = CarriedCode::caseBranches("Case 1'(A)\n  Case 2\nx\nCaseless = 1\nCase 3'(B)\n");
    // An indented Case does not end the block; "Caseless" begins with the four characters and does.
    EXPECT_EQ(bodyFor(code, "A"), (Lines{"  Case 2", "x"}));
    const auto block = code.find("B");
    ASSERT_TRUE(block);
    EXPECT_EQ(block->headLine, 4u);
    EXPECT_TRUE(code.bodyOf(*block).empty());
}

TEST(CarriedCode, ProcedureBodiesRunToTheFirstExactEndSub) {
    auto code = CarriedCode::procedureBodies("Private Sub mnuOpen_Click()\r\n" // 0
                                             "    OpenIt\r\n"                  // 1
                                             "    End Sub\r\n"                 // 2: indented, not the end
                                             "'End Sub\r\n"                    // 3
                                             "End Sub\r\n"                     // 4
                                             "*******************\r\n"         // 5
                                             "Private Sub mnuOpen_Click()\r\n" // 6: a second copy loses
                                             "    Other\r\n"                   // 7
                                             "End Sub\r\n"                     // 8
                                             "*******************\r\n"         // 9
                                             "Private Sub mnuQuit_Click()\r\n" // 10
                                             "    Unload Me\r\n");             // 11: no End Sub before the end
    EXPECT_EQ(bodyFor(code, "Private Sub mnuOpen_Click()"), (Lines{"    OpenIt", "    End Sub", "'End Sub"}));
    EXPECT_EQ(bodyFor(code, "Private Sub mnuQuit_Click()"), (Lines{"    Unload Me"}));
    EXPECT_EQ(bodyFor(code, "Private Sub mnuopen_Click()"), (Lines{"<none>"}));
    EXPECT_EQ(bodyFor(code, "Private Sub mnuOpen_Click() "), (Lines{"<none>"}));

    EXPECT_EQ(headsOf(code.blocks()), (std::vector<std::size_t>{0, 6, 10}));
    EXPECT_EQ(headsOf(code.unusedBlocks()), (std::vector<std::size_t>{6}));
}

// The plain searches from the top of the file that the index stands in for.
std::optional<Lines> scanForCase(const Lines& lines, const std::string& path) {
    const std::string key = "(" + path + ")";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].starts_with("Case") || !lines[i].ends_with(key))
            continue;
        Lines body;
        for (std::size_t j = i + 1; j < lines.size() && !lines[j].starts_with("Case"); ++j)
            body.push_back(lines[j]);
        return body;
    }
    return std::nullopt;
}

std::optional<Lines> scanForProcedure(const Lines& lines, const std::string& head) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != head)
            continue;
        Lines body;
        for (std::size_t j = i + 1; j < lines.size() && lines[j] != "End Sub"; ++j)
            body.push_back(lines[j]);
        return body;
    }
    return std::nullopt;
}

std::optional<Lines> indexed(const CarriedCode& code, const std::string& key) {
    const auto block = code.find(key);
    if (!block)
        return std::nullopt;
    const auto body = code.bodyOf(*block);
    return Lines(body.begin(), body.end());
}

TEST(CarriedCode, FindsWhatAScanFromTheTopFinds) {
    // Files made of the pieces that matter: Case marks, parentheses, End Sub, both line ends.
    const char* pieces[] = {"Case", "(", ")", "a", "/", "End Sub", "\r\n", "\n", "'", " ", "Case 1'(a)", "b"};
    std::mt19937 random(7);
    for (int file = 0; file < 3000; ++file) {
        std::string text;
        for (int n = static_cast<int>(random() % 30); n > 0; --n)
            text += pieces[random() % std::size(pieces)];
        const auto lines = splitLines(text);
        const auto cases = CarriedCode::caseBranches(text);
        const auto procedures = CarriedCode::procedureBodies(text);
        Lines keys = {"", "a", "a/b", "(a)", "a)", ")"};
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
        EXPECT_FALSE(code->find("").has_value());
        EXPECT_TRUE(code->blocks().empty());
        EXPECT_TRUE(code->unusedBlocks().empty());
    }
}

} // namespace
} // namespace mz::test
