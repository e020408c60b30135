#include "core/StructureLint.h"
#include "tests/support/ItemRows.h"

#include "core/MapFile.h"
#include "core/StructureValidator.h"

#include <gtest/gtest.h>

namespace mz {
namespace {

StructureRow item(std::string caption, std::string type = "S  ", std::string state = "EN ",
                  std::string picture = "No") {
    return {std::move(caption), std::move(type), std::move(state), std::move(picture)};
}

std::string messagesOf(const std::vector<LintFinding>& findings) {
    std::string messages;
    for (const auto& finding : findings)
        messages += "\n" + finding.message;
    return messages;
}

MenuStructure structureOf(std::vector<StructureRow> rows) {
    MenuStructure structure;
    structure.setRows(itemsOf(std::move(rows)));
    return structure;
}

// The rows of the worked example: a submenu with a picture, a separator between two items and a
// checked item, a bold item at the top.
std::vector<StructureRow> demoRows() {
    return {item("Edit"), item("----Font", "S  ", "EN ", "Yes"), item("----/separator/"),
            item("----Bold", "SC ", "ENC"), item("Exit", "S  ", "EB ")};
}

TEST(StructureLint, CleanStructuresHaveNoFindings) {
    const std::vector<std::vector<StructureRow>> clean = {
        {},
        demoRows(),
        // "&&" is a plain ampersand, not an access key.
        {item("Salt && Pepper"), item("Fish && Chips")},
        // The same key in two menus; the submenu's rows stand between the top menu's.
        {item("&File"), item("----&Fold"), item("----&Open"), item("&Options")},
        // A bold item in each menu.
        {item("A", "S  ", "EB "), item("----B", "S  ", "EB ")},
        // Radio items of the top menu are one run: the submenu's rows between them are not in it.
        {item("A", "SR ", "ENC"), item("----B", "SR ", "ENU"), item("C", "SR ", "ENU"), item("D")},
        // Two pictures for a check-marked item, a picture for an item without a check mark.
        {item("A", "SP ", "ENU", "Yes"), item("B", "S  ", "EN ", "Yes")},
        // A separator between two items of a submenu.
        {item("A"), item("----B"), item("----/separator/"), item("----C")},
    };
    for (const auto& rows : clean) {
        const auto findings = lintStructure(structureOf(rows));
        EXPECT_TRUE(findings.empty()) << rows.size() << " rows:" << messagesOf(findings);
    }
}

TEST(StructureLint, EachMistakeIsFoundOnceAtItsRow) {
    struct Case {
        const char* what;
        std::vector<StructureRow> rows;
        LintKind kind;
        int row;
        const char* part; ///< a piece of the message
    };
    const Case cases[] = {
        {"same key, other case",
         {item("&File"), item("----&Open"), item("----Sa&ve"), item("----&open")},
         LintKind::DuplicateAccessKey,
         3,
         "access key \"o\" is also the access key of row 2 \"----&Open\""},
        {"key after a plain ampersand",
         {item("Fish && &Chips"), item("&Close")},
         LintKind::DuplicateAccessKey,
         1,
         "row 1 \"Fish && &Chips\""},
        {"code-page letters fold",
         {item("&\xC9lan"), item("&\xE9t\xE9")},
         LintKind::DuplicateAccessKey,
         1,
         "access key \"\xC3\xA9\""},
        {"two bold items",
         {item("A", "S  ", "EB "), item("----x"), item("B", "S  ", "GB ")},
         LintKind::SecondDefaultItem,
         2,
         "after row 1 \"A\""},
        {"separator first",
         {item("A"), item("----/separator/"), item("----B")},
         LintKind::SeparatorFirst,
         1,
         "first item"},
        {"separator last",
         {item("A"), item("----B"), item("----/separator/"), item("C")},
         LintKind::SeparatorLast,
         2,
         "last item"},
        {"separator doubled",
         {item("A"), item("/separator/"), item("/separator/"), item("B")},
         LintKind::SeparatorDoubled,
         2,
         "follows another separator"},
        {"one picture, check mark",
         {item("A", "SC ", "ENC", "Yes")},
         LintKind::PictureHidesCheckMark,
         0,
         "style is not P"},
        {"radio runs split by a separator",
         {item("A", "SR ", "ENC"), item("B", "SR ", "ENU"), item("/separator/"), item("C", "SR ", "ENU")},
         LintKind::RadioRunSplit,
         3,
         "start at row 1 \"A\""},
        {"radio runs split by an item",
         {item("A", "SR ", "ENC"), item("B"), item("C", "SRL", "ENU")},
         LintKind::RadioRunSplit,
         2,
         "start at row 1 \"A\""},
        {"level jump", {item("A"), item("--------B")}, LintKind::NotGeneratable, 1, "more than one level deeper"},
        {"double quote", {item("Say \"hi\"")}, LintKind::UnstorableCaption, 0, "double-quote"},
        {"end-of-rows mark", {item("A"), item("GS")}, LintKind::UnstorableCaption, 1, "exactly \"GS\""},
        {"undefined byte", {item("A\x81")}, LintKind::UnshowableCaption, 0, "byte 0x81"},
        {"control character", {item("Tab\there")}, LintKind::UnshowableCaption, 0, "control character 0x09"},
        {"empty caption", {item("A"), item("----")}, LintKind::BlankCaption, 1, "is empty"},
        {"blank caption", {item("A"), item("   ")}, LintKind::BlankCaption, 1, "blanks only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto findings = lintStructure(structureOf(c.rows));
        ASSERT_EQ(findings.size(), 1u) << messagesOf(findings);
        EXPECT_EQ(findings[0].kind, c.kind);
        EXPECT_EQ(findings[0].row, c.row);
        const std::string rowName = "Row " + std::to_string(c.row + 1) + " \"";
        EXPECT_EQ(findings[0].message.rfind(rowName, 0), 0u) << findings[0].message;
        EXPECT_NE(findings[0].message.find(c.part), std::string::npos) << findings[0].message;
    }
}

TEST(StructureLint, OtherCodePagesGiveTheirOwnKeysAndUndefinedBytes) {
    struct Case {
        const char* page;
        std::vector<StructureRow> rows;
        std::vector<std::pair<int, const char*>> findings; ///< row and a piece of the message
    };
    const Case cases[] = {
        // Cyrillic capital and small Zhe are one key.
        {"windows-1251", {item("&\xC6"), item("&\xE6")}, {{1, "access key \"\xD0\xB6\""}}},
        // 0xAA is undefined in the Greek page.
        {"windows-1253", {item("A\xAA")}, {{0, "byte 0xAA, which the windows-1253 code page leaves undefined"}}},
        // Two katakana sharing their lead byte are two keys; the same one twice is one.
        {"windows-932", {item("&\x83\x41"), item("&\x83\x42")}, {}},
        {"windows-932", {item("&\x83\x41"), item("&\x83\x41")}, {{1, "access key"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const CodePage* page = CodePage::byName(c.page);
        ASSERT_TRUE(page);
        if (!page->isAvailable())
            continue; // this system's C library cannot convert the page
        const auto findings = lintStructure(structureOf(c.rows), *page);
        ASSERT_EQ(findings.size(), c.findings.size()) << messagesOf(findings);
        for (std::size_t i = 0; i < findings.size(); ++i) {
            EXPECT_EQ(findings[i].row, c.findings[i].first);
            EXPECT_NE(findings[i].message.find(c.findings[i].second), std::string::npos) << findings[i].message;
        }
    }
}

TEST(StructureLint, FindingsComeInRowOrderAndAgreeWithTheSaveAndTheGenerators) {
    const MenuStructure structure =
        structureOf({item("----A"), item("B\""), item("B", "S  ", "EB "), item("C", "S  ", "EB "), item("GS")});
    const auto findings = lintStructure(structure);
    std::vector<int> rows;
    for (const auto& finding : findings)
        rows.push_back(finding.row);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));

    // The same rows as the map file's own refusal and the validator's, with the validator's words.
    std::vector<std::string> unstorable;
    std::vector<std::string> notGeneratable;
    for (const auto& finding : findings) {
        if (finding.kind == LintKind::UnstorableCaption)
            unstorable.push_back(finding.message.substr(0, finding.message.find(':')));
        if (finding.kind == LintKind::NotGeneratable)
            notGeneratable.push_back(finding.message);
    }
    std::vector<std::string> refusedBySave;
    for (auto problem : unstorableCaptions(structure)) {
        problem[0] = 'R';
        refusedBySave.push_back(problem.substr(0, problem.find(':')));
    }
    EXPECT_EQ(unstorable, refusedBySave);
    std::vector<std::string> refusedByGenerators;
    for (const auto& problem : validateStructure(structure))
        refusedByGenerators.push_back(problem.message);
    EXPECT_EQ(notGeneratable, refusedByGenerators);
}

TEST(StructureLint, AnIdentifierKeptFromTheMapBeforeAnImportIsAFindingOfTheWholeStructure) {
    MenuStructure structure = structureOf(demoRows());
    const MapIdentity loaded{"0123456789", "demo.map", "/maps/demo.map"};
    structure.setIdentity(identityAfterImport(loaded, "Notes.frm", "/forms/Notes.frm"));
    // A second import keeps naming the map the identifier came from.
    structure.setIdentity(identityAfterImport(structure.identity(), "Other.frm", "/forms/Other.frm"));
    const auto findings = lintStructure(structure);
    ASSERT_EQ(findings.size(), 1u) << messagesOf(findings);
    EXPECT_EQ(findings[0].kind, LintKind::IdentifierOfAnotherMap);
    EXPECT_EQ(findings[0].row, -1);
    EXPECT_NE(findings[0].message.find("0123456789 is left from demo.map"), std::string::npos) << findings[0].message;

    // Without an identifier, or with the structure's own, there is nothing to say.
    structure.setIdentity(identityAfterImport(MapIdentity{}, "Notes.frm", "/forms/Notes.frm"));
    EXPECT_TRUE(lintStructure(structure).empty());
    structure.setIdentity(loaded);
    EXPECT_TRUE(lintStructure(structure).empty());
}

TEST(StructureLint, TooManyRowsIsAFindingOfTheWholeStructure) {
    MenuStructure structure;
    structure.setRows(itemsOf(std::vector<StructureRow>(kMaxGeneratedRows + 1, item("x"))));
    const auto findings = lintStructure(structure);
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings[0].row, -1);
    EXPECT_EQ(findings[0].kind, LintKind::NotGeneratable);
}

} // namespace
} // namespace mz
