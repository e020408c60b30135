#include "core/OutputFiles.h"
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

using FixtureForms = FormTableTest;

FormFile readForm(const std::filesystem::path& path) {
    auto form = FormFile::read(path);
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
    const FixtureForm& expected = GetParam().form;
    const auto form = readForm(GetParam().path());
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
        const double level = LevelOf(row.indentedCaption);
        ASSERT_TRUE(level >= 0 && level < 4 && level == static_cast<int>(level)) << row.indentedCaption;
        ++byLevel[static_cast<int>(level)];
        separators += isSeparatorCaption(row.indentedCaption) ? 1 : 0;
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
// fixture but the tab-indented ones (the VB3 ones have no VB6 menu for either). Levels and captions
// must agree with them.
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
    const auto form = readForm(GetParam().path());
    for (std::size_t i = 0; i < form.lineCount(); ++i) {
        const std::string& line = form.line(i);
        if (line.starts_with('\t') && line.find("Begin VB.Menu") != std::string::npos)
            GTEST_SKIP() << "indented with tabs";
    }
    std::vector<std::string> imported;
    const auto all = importAllMenus(FormMenuScan::of(form)).value();
    for (const auto& row : all.rows)
        imported.push_back(row.indentedCaption);
    EXPECT_EQ(imported, captionsByColumnRules(form));
}

// The checker that judges generated code must itself read real VB6 code as VB6 does: the code of every
// form (what follows the form's own block and its Attribute lines) passes it. Only a comment
// that goes on into the next line is let through here: commented-out code keeps its continuations,
// which VB6 accepts, while generated code must never have one.
TEST_P(FixtureForms, TheirCodeReadsAsValidVB6ToTheChecker) {
    const auto form = readForm(GetParam().path());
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

MZ_INSTANTIATE_FORM_TABLES(FixtureForms);

struct KeptCaption {
    std::filesystem::path form;
    const char* indentedCaption;
};

// Each caption is imported with its bytes as the form holds them.
void expectCaptionsKept(const std::vector<KeptCaption>& cases) {
    for (const auto& c : cases) {
        const auto rows = importAllMenus(FormMenuScan::of(readForm(c.form))).value().rows;
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [&](const MenuItem& row) { return row.indentedCaption == c.indentedCaption; }))
            << c.form.filename() << ": " << c.indentedCaption;
    }
}

TEST(OwnFormCaptions, KeepTheirBytesAsTheFormHoldsThem) {
    const auto own = [](const char* file) { return ownFormsFolder() / file; };
    expectCaptionsKept({
        {own("Praxis.frm"), "----Pacientes && Exames"},
        {own("About.frm"), "----&About \"\"Station Map\"\"..."},
        {own("Druck.frm"), "----&Schlie\xDF"
                           "en"},
        {own("Praxis.frm"), "&Relat\xF3rios"},
        {own("Praxis.frm"), "------------"}, // the empty caption at the fourth level
    });
}

TEST_F(RealFormTest, CaptionsKeepTheirBytesAsTheFormHoldsThem) {
    const auto real = [](const char* file) { return realFormsFolder() / file; };
    expectCaptionsKept({
        {real("KieuManh1974__vb6misc__Form1.frm"), "----Comma List && Quotes"},
        {real("SkynetRTN__transit-radio-cartographer__karaleah.frm"), "----&About \"\"Karaleah\"\"..."},
        {real("twiederk__ArmyBuilder__FRMDRUCK.frm"), "----&Schlie\xDF"
                                                      "en"},
        {real("mapatrocinio__VB6.Projetos__MDI.frm"), "&Laborat\xF3rio"},
        {real("Planet-Source-Code__guidex-nexirc-v2-27__1-67391__mdiMain.frm"), "------------"},
    });
}

TEST(OwnFormCarryOver, TakesTheBodyAsItStandsAndSkipsControlArrays) {
    const auto shell = readForm(ownFormsFolder() / "Shell.frm");
    const auto code = buildVBMenuSuckedCode(shell, {"Private Sub mnuBuild_Click()"});
    EXPECT_EQ(code.bytes, "Private Sub mnuBuild_Click()\r\n"
                          "\tfrmMain.tmrBuild.Enabled = True\r\n"
                          "\tIf Dir(App.Path & \"\\build.bat\") <> \"\" Then\r\n"
                          "\t\tShell App.Path & \"\\build.bat\", vbHide\r\n"
                          "\tElse\r\n"
                          "\t\tMsgBox \"Can't find 'build.bat'.\", vbCritical, \"Build\"\r\n"
                          "\tEnd If\r\n"
                          "End Sub\r\n"
                          "*******************\r\n");

    // The top-level menus are the control array mnu, whose one handler takes the Index;
    // mnuFile_Open's handler is "Public Sub mnufile_open_Click()"; mnuView_Wrap's is commented out.
    const auto reader = readForm(ownFormsFolder() / "Reader.frm");
    const auto carried = buildVBMenuSuckedCode(
        reader, {"Private Sub mnu_Click()", "Private Sub mnuFile_Open_Click()", "Private Sub mnuView_Wrap_Click()"});
    EXPECT_EQ(carried.bytes, "Private Sub mnuFile_Open_Click()\r\n"
                             "    ' \xB4\xF2\xBF\xAA\xCE\xC4\xBC\xFE\r\n"
                             "    txtPage.Text = \"\"\r\n"
                             "End Sub\r\n"
                             "*******************\r\n");
}

TEST_F(RealFormTest, CarryOverTakesTheBodyAsItStandsAndSkipsControlArrays) {
    const auto elskom = readForm(realFormsFolder() / "Elskom__Els_kom_new__Form3.frm");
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
    const auto badcodes = readForm(realFormsFolder() / "badcodes__vb6__Mainfrm.frm");
    const auto carried =
        buildVBMenuSuckedCode(badcodes, {"Private Sub mnu_Click()", "Private Sub mnuFile_Open_Click()"});
    EXPECT_EQ(carried.bytes.rfind("Private Sub mnuFile_Open_Click()\r\n", 0), 0u) << carried.bytes.substr(0, 80);
    EXPECT_EQ(carried.bytes.find("mnu_Click"), std::string::npos);
}

} // namespace
} // namespace mz::test
