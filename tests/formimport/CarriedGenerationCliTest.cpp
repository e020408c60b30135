/*
 * Runs the command line tool on VB6 forms and checks that click code ends up under the Case of the
 * menu item it belongs to. The runs write into a temporary folder, and the helpers take the
 * results apart again: the main code into Case sections with their paths, the carried code into
 * bodies keyed by procedure head. The tests then match the two by row order or by path. The
 * replacement test chains two runs through the same folder, so it reads the output of the first
 * before the second one writes its own.
 */
#include "core/MapFile.h"
#include "core/TextFile.h"
#include "tests/cli/CliRunner.h"
#include "tests/formimport/FixtureTable.h"
#include "tests/support/ItemRows.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextLines.h"
#include "tests/support/VbSyntaxChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string_view>

namespace mz::test {
namespace {

// The path is the text between the parentheses of the Case line, such as "&File/&Open"; the body
// leaves out the Case line itself.
struct CaseSection {
    std::string path;
    std::vector<std::string> body;
};

// A Case line as the generator writes it: "Case " + command id + "'(" + path + ")". Hand-written code
// under a Case may hold Case lines of its own, which never look like this.
bool isGeneratedCaseLine(const std::string& line) {
    // The whole line has to match, so an indented Case or one with text after the closing
    // parenthesis counts as body. "Case 3'(&File/&Open)" matches, "Case 3" does not.
    static const std::regex generated(R"(Case \d+'\(.*\))");
    return std::regex_match(line, generated);
}

// The Case branches of generated code, read from its "Select Case menusel" line on: each generated
// Case line with the lines under it, up to the next one.
std::vector<CaseSection> caseSections(const std::string& code) {
    const auto lines = splitLines(code);
    // The dispatch ends with the last "Case Else"; an inner Select Case of hand-written code may
    // have one of its own.
    const auto last = std::find(lines.rbegin(), lines.rend(), "Case Else");
    // A reverse iterator's distance to rend() is the line's index plus one: with ten lines and the
    // "Case Else" at index 7 the distance is 8 and end becomes 7, which leaves that line out.
    // Without a "Case Else" the lines are read to their end.
    const std::size_t end = last == lines.rend() ? lines.size() : static_cast<std::size_t>(lines.rend() - last) - 1;
    std::vector<CaseSection> sections;
    // Once set, it stays set, so a further "Select Case" line in hand-written code is kept as
    // body.
    bool inSelect = false;
    for (std::size_t i = 0; i < end; ++i) {
        const auto& line = lines[i];
        if (!inSelect) {
            inSelect = line == "Select Case menusel";
        } else if (isGeneratedCaseLine(line)) {
            // In "Case 12'(&File/&Open)" open is 7 and the size 21, so the path starts at 9 and
            // takes 21 - 7 - 3 = 11 characters; the 3 stands for the two opening characters and
            // the closing parenthesis.
            const auto open = line.find("'(");
            sections.push_back({line.substr(open + 2, line.size() - open - 3), {}});
        } else if (!sections.empty()) {
            // Lines between the "Select Case menusel" line and the first generated Case belong to
            // no section and are dropped.
            sections.back().body.push_back(line);
        }
    }
    return sections;
}

// The carried-code file: each head with the body lines up to its "End Sub".
std::map<std::string, std::vector<std::string>> carriedBlocks(const std::string& bytes) {
    std::map<std::string, std::vector<std::string>> blocks;
    // Null between blocks, otherwise the body being filled. The pointer outlives later insertions
    // because a std::map does not move its elements.
    std::vector<std::string>* body = nullptr;
    for (const auto& line : splitLines(bytes)) {
        if (!body) {
            // Outside a block, a line that is not the asterisk row is taken as a head. Heads are
            // expected to differ, since a repeated one would add its lines to the body already
            // there.
            if (line != "*******************")
                body = &blocks[line];
        } else if (line == "End Sub") {
            body = nullptr;
        } else {
            body->push_back(line);
        }
    }
    return blocks;
}

// The size is compared first, so the two element accesses are reached with exactly two lines.
bool isPlaceholder(const std::vector<std::string>& body) {
    return body.size() == 2 && body[0].starts_with("'Here is the place to put the code") && body[1] == "Stop";
}

// A menu caption that holds a double-quote character (VB6 writes it doubled), which a map file cannot hold.
bool holdsQuotedMenuCaption(const std::string& form) {
    bool inMenu = false;
    for (const auto& line : splitLines(form)) {
        // A blank line gives npos, which std::min turns into the line's size; substr then yields
        // an empty view where npos would throw.
        const std::string_view text =
            std::string_view(line).substr(std::min(line.size(), line.find_first_not_of(" \t")));
        if (text.starts_with("Begin ")) {
            // Each Begin decides anew, so a Caption is judged by the nearest Begin above it and
            // those of other controls are passed over.
            inMenu = text.starts_with("Begin VB.Menu");
        } else if (inMenu && text.starts_with("Caption")) {
            const auto open = text.find('"');
            const auto close = text.rfind('"');
            // Equal positions mean no quote or a single one. For "&About ""Map""" the text between
            // the outer quotes still holds doubled quotes and matches, while the empty caption ""
            // leaves nothing to search.
            if (open != close && text.substr(open + 1, close - open - 1).find("\"\"") != std::string_view::npos)
                return true;
        }
    }
    return false;
}

using CarriedGenerationCliForms = FormTableTest;

// Walks the saved rows and joins three outputs: the head list by row index, the carried blocks by
// head, and the Case sections by counting commands.
TEST_P(CarriedGenerationCliForms, EveryCarriedClickBodyStandsUnderItsItemsCase) {
    const FixtureForm& fixture = GetParam().form;
    TempFolder world;
    const auto map = world / "form.map";
    const auto list7 = world / "list7.txt";
    const auto run = runCli({"--app-folder", world.path().string(), "import", GetParam().path().string(), "--all",
                             "--save", map.string(), "--list7-out", list7.string(), "--generate"});
    // These forms are expected to fail with exit code 1, and the test ends here because the
    // comparisons below need the files of a successful run.
    if (fixture.menusByLevel[0] == 0 || holdsQuotedMenuCaption(TempFolder::read(GetParam().path()))) {
        // No menus; a caption with double quotes that the map cannot hold.
        EXPECT_EQ(run.exitCode, 1);
        return;
    }
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");

    // The rows come from the saved map, so the generated code is compared with what a later run
    // would load.
    auto structure = LoadStructure(map, map.string(), {});
    ASSERT_TRUE(structure.ok()) << structure.error().message;
    const auto heads = splitLines(TempFolder::read(list7));
    // The head list has a line for every row, separators and submenu titles included, which is why
    // the row index can be used for it below.
    ASSERT_EQ(heads.size(), static_cast<std::size_t>(structure->rowCount()));
    const auto blocks = carriedBlocks(TempFolder::read(world / "MenuVBMenuSuckedCode.txt"));
    const auto sections = caseSections(TempFolder::read(world / "MenuMainCode.txt"));

    // The commands are the rows that are neither separators nor open a submenu, in row order.
    std::size_t section = 0;
    int carriedCommands = 0;
    for (int i = 0; i < structure->rowCount(); ++i) {
        const auto& caption = structure->row(i).indentedCaption;
        // A row opens a submenu when the row after it lies deeper. For the last row this asks for
        // index rowCount(), so the loop relies on row() answering for it.
        if (isSeparatorCaption(caption) || LevelOf(structure->row(i + 1).indentedCaption) > LevelOf(caption))
            continue;
        // Stops the test before the access below could run past the sections.
        ASSERT_LT(section, sections.size());
        // The counter moves on for commands only, so the n-th command is compared with the n-th
        // Case, whatever its row number.
        const auto& body = sections[section++].body;
        const auto block = blocks.find(heads[static_cast<std::size_t>(i)]);
        if (block == blocks.end()) {
            EXPECT_TRUE(isPlaceholder(body)) << "row " << i + 1 << " " << caption;
        } else {
            EXPECT_EQ(body, block->second) << "row " << i + 1 << " " << caption;
            ++carriedCommands;
        }
    }
    // Catches Cases left over after the last command.
    EXPECT_EQ(section, sections.size());
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // problems found.
    EXPECT_EQ(generatedCodeProblems(world.path(), MainCodeKind::ProcedureBody), std::vector<std::string>{});
    // The table counts blocks for all rows. A row that opens a submenu can have a click procedure
    // too, but it gets no Case, so fewer may be counted here.
    EXPECT_LE(carriedCommands, fixture.carried);
    EXPECT_EQ(fixture.carried > 0, carriedCommands > 0);
}

MZ_INSTANTIATE_FORM_TABLES(CarriedGenerationCliForms);

// Five commands, of which &Copy alone has no click procedure: its Case gets the placeholder that
// pastedForm fills in. Cu&t has a body of two lines, to show that a body is kept whole and in
// order.
const std::vector<std::string> kMenuForm = {"VERSION 5.00",
                                            "Begin VB.Form Form1 ",
                                            "   Begin VB.Menu mnuFile ",
                                            "      Caption         =   \"&File\"",
                                            "      Begin VB.Menu mnuOpen ",
                                            "         Caption         =   \"&Open\"",
                                            "      End",
                                            "      Begin VB.Menu mnuSave ",
                                            "         Caption         =   \"&Save\"",
                                            "      End",
                                            "      Begin VB.Menu mnuSep ",
                                            "         Caption         =   \"-\"",
                                            "      End",
                                            "      Begin VB.Menu mnuExit ",
                                            "         Caption         =   \"E&xit\"",
                                            "      End",
                                            "   End",
                                            "   Begin VB.Menu mnuEdit ",
                                            "      Caption         =   \"&Edit\"",
                                            "      Begin VB.Menu mnuCut ",
                                            "         Caption         =   \"Cu&t\"",
                                            "      End",
                                            "      Begin VB.Menu mnuCopy ",
                                            "         Caption         =   \"&Copy\"",
                                            "      End",
                                            "   End",
                                            "End",
                                            "Attribute VB_Name = \"Form1\"",
                                            "Private Sub mnuOpen_Click()",
                                            "    OpenFile",
                                            "End Sub",
                                            "Private Sub mnuSave_Click()",
                                            "    SaveFile",
                                            "End Sub",
                                            "Private Sub mnuExit_Click()",
                                            "    Unload Me",
                                            "End Sub",
                                            "Private Sub mnuCut_Click()",
                                            "    Clipboard.SetText Text1.SelText",
                                            "    Text1.SelText = \"\"",
                                            "End Sub"};

// The generated code pasted into a form, with hand-written lines put in place of one placeholder.
std::string pastedForm(const std::string& mainCode) {
    std::vector<std::string> form = {"VERSION 5.00", "Begin VB.Form Form2 ", "End", "Attribute VB_Name = \"Form2\"",
                                     "Private Sub Form_MouseUp(Button As Integer, Shift As Integer, X As Single, Y "
                                     "As Single)"};
    // True from the &Copy Case line up to its "Stop". In between, the placeholder's comment is
    // dropped and "Stop" gives way to the hand-written line, so placeholders under other Cases
    // would stay as they are.
    bool inCopy = false;
    for (const auto& line : splitLines(mainCode)) {
        if (inCopy && line.starts_with("'Here is the place"))
            continue;
        if (inCopy && line == "Stop") {
            form.push_back("    Clipboard.SetText Text1.SelText ' copied by hand");
            inCopy = false;
            continue;
        }
        // Matched by its end, so the command id does not matter. The Case line itself is still
        // copied below.
        inCopy = inCopy || line.ends_with("'(&Edit/&Copy)");
        form.push_back(line);
    }
    form.push_back("End Sub");
    return crLf(form);
}

TEST(CarriedGenerationCli, ReplacementKeepsHandWrittenCodeUnderTheSamePaths) {
    TempFolder world;
    const auto app = world.path().string();
    const auto map = world / "menu.map";
    const auto original = world.write("Form1.frm", crLf(kMenuForm));
    // Writes both the map and MenuMainCode.txt, which the next step pastes into a second form.
    ASSERT_EQ(runCli({"--app-folder", app, "import", original.string(), "--all", "--save", map.string(), "--generate"})
                  .exitCode,
              0);
    const auto pasted = world.write("Form2.frm", pastedForm(TempFolder::read(world / "MenuMainCode.txt")));
    // Keyed by path, since the order of the rows changes before the replacement.
    std::map<std::string, std::vector<std::string>> before;
    for (auto& section : caseSections(TempFolder::read(pasted)))
        before[section.path] = std::move(section.body);
    // Makes sure the hand-written line really got in. Otherwise a placeholder would be compared
    // with a placeholder further down and the test would show nothing.
    ASSERT_EQ(before.at("&Edit/&Copy"),
              (std::vector<std::string>{"    Clipboard.SetText Text1.SelText ' copied by hand"}));

    // Rows added, deleted and moved: &Edit moves first, &Save goes, &Print and &Help/&About come in.
    auto structure = LoadStructure(map, map.string(), {});
    ASSERT_TRUE(structure.ok());
    const auto row = [](const char* caption) { return StructureRow{caption, "SC ", "EN ", "No"}; };
    const std::vector<StructureRow> changed = {
        row("&Edit"),      row("----Cu&t"),        row("----&Copy"), row("&File"), row("----&Open"),
        row("----&Print"), row("----/separator/"), row("----E&xit"), row("&Help"), row("----&About")};
    // The map is overwritten under its old identification number, which ties it to the code in the
    // pasted form; the structure therefore has to be loaded before this write.
    world.write("menu.map", formatMapFile(itemsOf(changed), structure->settings(), structure->mapFileUniqueID()));

    const auto run = runCli({"--app-folder", app, "replace", map.string(), pasted.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // rfind with position 0 tests whether the output starts with this text.
    EXPECT_EQ(run.out.rfind("This is a replacement code for previously existed menu code", 0), 0u) << run.out;
    const std::string mainCode = TempFolder::read(world / "MenuMainCode.txt");
    EXPECT_NE(mainCode.find("'Structure saved in: " + pasted.string() + "\r\n"), std::string::npos);

    const auto after = caseSections(mainCode);
    std::vector<std::string> paths;
    for (const auto& section : after) {
        paths.push_back(section.path);
        const auto old = before.find(section.path);
        // &File/&Print and &Help/&About are new and get placeholders; the other four paths must
        // keep their bodies exactly.
        if (old == before.end())
            EXPECT_TRUE(isPlaceholder(section.body)) << section.path;
        else
            EXPECT_EQ(section.body, old->second) << section.path;
    }
    // Paths follow the new row order. The separator and the three top-level titles get no Case.
    EXPECT_EQ(paths, (std::vector<std::string>{"&Edit/Cu&t", "&Edit/&Copy", "&File/&Open", "&File/&Print",
                                               "&File/E&xit", "&Help/&About"}));
    // Checked against literal lines as well, because the comparison with the earlier sections
    // would also pass if both runs had lost the same line.
    EXPECT_EQ(after[0].body,
              (std::vector<std::string>{"    Clipboard.SetText Text1.SelText", "    Text1.SelText = \"\""}));
}

// The form has an identification line and a menu dispatch, but its number ends in 43 where the
// map's ends in 42, so the mismatch alone can tell them apart.
TEST(CarriedGenerationCli, ReplacementRefusesAFormWithoutTheStructuresCode) {
    TempFolder world;
    const auto map =
        world.write("menu.map", formatMapFile(itemsOf({StructureRow{"Open", "S  ", "EN ", "No"}}), {}, "0000000042"));
    const auto form = world.write("Form1.frm", crLf({"VERSION 5.00", "'Menu identification number: 0000000043",
                                                     "Select Case menusel", "End Sub"}));
    const auto run = runCli({"--app-folder", world.path().string(), "replace", map.string(), form.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "Appropriate menu code with right MapFileUniqueID not found in this .frm. Ending procedure.....\n");
    // A refused replacement must leave no generated files behind.
    EXPECT_FALSE(std::filesystem::exists(world / "MenuAPIMenuSuckedCode.txt"));
    EXPECT_FALSE(std::filesystem::exists(world / "MenuMainCode.txt"));
}

} // namespace
} // namespace mz::test
