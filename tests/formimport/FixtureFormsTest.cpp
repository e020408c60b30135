#include "formimport/FormMenuImport.h"
#include "formimport/FormMenuScan.h"
#include "formimport/VBMenuSuckedCode.h"
#include "tests/formimport/FixtureTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VbSyntaxChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace mz::test {
namespace {

class FixtureForms : public ::testing::TestWithParam<FixtureForm> {};

FormFile readFixture(const char* name) {
    auto form = FormFile::read(sharedFixtures() / "frm" / name);
    EXPECT_TRUE(form.ok()) << (form.ok() ? "" : form.error().message);
    return std::move(form).value();
}

std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const auto end = bytes.find("\r\n", start);
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

TEST_P(FixtureForms, ImportsEveryMenuAtItsLevelAndCarriesItsClickCode) {
    const FixtureForm& expected = GetParam();
    const auto form = readFixture(expected.file);
    const auto scan = FormMenuScan::of(form);
    EXPECT_EQ(scan.versionWarning(), expected.versionWarning);
    ASSERT_EQ(scan.topLevel().size(), static_cast<std::size_t>(expected.menusByLevel[0]));
    if (expected.firstTopName) {
        EXPECT_EQ(scan.menus()[scan.topLevel()[0]].name, expected.firstTopName);
        EXPECT_EQ(scan.menus()[scan.topLevel()[0]].caption, expected.firstTopCaption);
    }

    const auto all = importAllMenus(scan).value();
    std::array<int, 4> byLevel{};
    int separators = 0;
    for (const auto& row : all.rows) {
        const double level = LevelOf(row.IndentedCaption);
        ASSERT_TRUE(level >= 0 && level < 4 && level == static_cast<int>(level)) << row.IndentedCaption;
        ++byLevel[static_cast<int>(level)];
        separators += isSeparatorCaption(row.IndentedCaption) ? 1 : 0;
    }
    EXPECT_EQ(byLevel, expected.menusByLevel);
    EXPECT_EQ(separators, expected.separators);
    ASSERT_EQ(all.List7.size(), all.rows.size());

    // Each block starts with the head recorded for its row and ends with "End Sub" and the asterisks.
    const auto code = buildVBMenuSuckedCode(form, all.List7);
    EXPECT_TRUE(code.warnings.empty());
    const auto lines = linesOf(code.bytes);
    int blocks = 0;
    std::size_t nextHead = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != kCarriedBlockEnd)
            continue;
        ++blocks;
        ASSERT_GE(i, 1u);
        EXPECT_EQ(lines[i - 1], "End Sub");
        const auto head = std::find(all.List7.begin(), all.List7.end(), lines[nextHead]);
        EXPECT_NE(head, all.List7.end()) << lines[nextHead];
        nextHead = i + 1;
    }
    EXPECT_EQ(blocks, expected.carried);
}

// The column rules the import was first written for, applied literally: they hold for the forms laid
// out with three blanks per level and the Caption line right after each Begin line, which is every
// fixture but the tab-indented one (the VB3 one has no VB6 menu for either). Levels and captions must
// agree with them.
std::vector<std::string> captionsByColumnRules(const FormFile& form) {
    std::vector<std::string> indented;
    for (std::size_t i = 0; i + 1 < form.lineCount(); ++i) {
        const std::string& line = form.line(i);
        const auto indent = line.find_first_not_of(' ');
        if (indent == std::string::npos || line.compare(indent, 13, "Begin VB.Menu") != 0)
            continue;
        const std::string next = form.line(i + 1).substr(form.line(i + 1).find_first_not_of(' '));
        std::string caption = next.substr(21, next.size() - 22);
        if (caption == "-")
            caption = "/separator/";
        std::string prefix;
        for (std::size_t level = 0; level + 1 < indent / 3; ++level)
            prefix += "----";
        indented.push_back(prefix + caption);
    }
    return indented;
}

TEST_P(FixtureForms, AgreesWithTheColumnRulesOnFormsLaidOutAsVB6WritesThem) {
    const std::string file = GetParam().file;
    if (file.starts_with("Elskom"))
        GTEST_SKIP() << "indented with tabs";
    const auto form = readFixture(GetParam().file);
    std::vector<std::string> imported;
    const auto all = importAllMenus(FormMenuScan::of(form)).value();
    for (const auto& row : all.rows)
        imported.push_back(row.IndentedCaption);
    EXPECT_EQ(imported, captionsByColumnRules(form));
}

// The checker that judges generated code must itself read real VB6 code as VB6 does: the code of every
// real form (what follows the form's own block and its Attribute lines) passes it. Only a comment
// that goes on into the next line is let through here: commented-out code keeps its continuations,
// which VB6 accepts, while generated code must never have one.
TEST_P(FixtureForms, TheirCodeReadsAsValidVB6ToTheChecker) {
    const auto form = readFixture(GetParam().file);
    const auto& lines = form.lines();
    auto codeStart = std::find(lines.begin(), lines.end(), "End");
    ASSERT_NE(codeStart, lines.end());
    while (++codeStart != lines.end() && codeStart->starts_with("Attribute VB_"))
        ;
    std::string code;
    for (auto line = codeStart; line != lines.end(); ++line)
        code += *line + "\r\n";
    auto problems = VbSyntaxChecker::problemsOfModule(code);
    std::erase_if(problems, [](const std::string& problem) {
        return problem.ends_with("the comment goes on into the next line: it ends with \" _\"");
    });
    EXPECT_EQ(problems, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(RealForms, FixtureForms, ::testing::ValuesIn(kFixtures),
                         [](const auto& param) { return "form" + std::to_string(param.index); });

TEST(FixtureFormCaptions, KeepTheirBytesAsTheFormHoldsThem) {
    struct Caption {
        const char* file;
        const char* indentedCaption;
    };
    const Caption cases[] = {
        {"KieuManh1974__vb6misc__Form1.frm", "----Comma List && Quotes"},
        {"SkynetRTN__transit-radio-cartographer__karaleah.frm", "----&About \"\"Karaleah\"\"..."},
        {"twiederk__ArmyBuilder__FRMDRUCK.frm", "----&Schlie\xDF"
                                                "en"},
        {"mapatrocinio__VB6.Projetos__MDI.frm", "&Laborat\xF3rio"},
        {"Planet-Source-Code__guidex-nexirc-v2-27__1-67391__mdiMain.frm", "------------"},
    };
    for (const auto& c : cases) {
        const auto form = readFixture(c.file);
        const auto rows = importAllMenus(FormMenuScan::of(form)).value().rows;
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [&](const StructureRow& row) { return row.IndentedCaption == c.indentedCaption; }))
            << c.file << ": " << c.indentedCaption;
    }
}

TEST(FixtureFormCarryOver, TakesTheBodyAsItStandsAndSkipsControlArrays) {
    const auto elskom = readFixture("Elskom__Els_kom_new__Form3.frm");
    const auto code = buildVBMenuSuckedCode(elskom, {"Private Sub mnuPack_Click()"});
    EXPECT_EQ(code.bytes, "Private Sub mnuPack_Click()\r\n"
                          "\tForm1.Timer2.Enabled = True\r\n"
                          "\tIf FileExists(App.Path & \"\\pack2.bat\") Then\r\n"
                          "\t\tShell App.Path & \"\\pack2.bat\", vbHide\r\n"
                          "\tElse\r\n"
                          "\t\tMsgBox \"Can't find 'pack2.bat' and maybe also 'pack.bat'.\", vbCritical, \"Error!\"\r\n"
                          "\tEnd If\r\n"
                          "End Sub\r\n"
                          "*******************\r\n");

    // badcodes: the top-level menus are the control array mnu (Index 0-6), whose one handler takes
    // the Index; mnuFile_Open's handler is "Public Sub mnufile_Open_Click()".
    const auto badcodes = readFixture("badcodes__vb6__Mainfrm.frm");
    const auto carried =
        buildVBMenuSuckedCode(badcodes, {"Private Sub mnu_Click()", "Private Sub mnuFile_Open_Click()"});
    EXPECT_EQ(carried.bytes.rfind("Private Sub mnuFile_Open_Click()\r\n", 0), 0u) << carried.bytes.substr(0, 80);
    EXPECT_EQ(carried.bytes.find("mnu_Click"), std::string::npos);
}

} // namespace
} // namespace mz::test
