#include "core/Derivation.h"
#include "core/OutputFiles.h"
#include "core/TextFile.h"
#include "formimport/FormMenuImport.h"
#include "formimport/FormMenuScan.h"
#include "formimport/ReplacementCode.h"
#include "formimport/VBMenuSuckedCode.h"
#include "tests/formimport/FixtureTable.h"
#include "tests/support/RandomCode.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextLines.h"
#include "tests/support/VbSyntaxChecker.h"
#include "workflows/FileSet.h"
#include "workflows/GeneratorRuns.h"
#include "workflows/ImportSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <unordered_map>

// What a user writes by hand is never lost: the Click code carried from a form stands under its
// item's Case, and after a replacement every hand-written line of the earlier code stands in the new
// code or in the set-aside file, while everything generated reads as valid VB6. Checked over random
// forms and structures and over the tables of forms, with patterns of the tests' own.
namespace mz::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string kId = "0123456789";

// One Case of generated popup menu code.
struct Section {
    std::string head;
    std::string path;
    Lines body;
};

// The Cases of generated code, read from outside: a generated Case line is "Case " + id + "'(" + path +
// ")" in the first column (no hand-written line here looks like one), and the dispatch ends with the
// generator's own "Case Else" and "End Select", its last two lines.
std::vector<Section> sectionsOf(const Lines& lines) {
    static const std::regex generatedCase(R"(Case \d+'\((.*)\))");
    const auto select = std::find(lines.begin(), lines.end(), "Select Case menusel");
    if (select == lines.end() || lines.size() < 2 || lines[lines.size() - 2] != "Case Else") {
        ADD_FAILURE() << "no dispatch section";
        return {};
    }
    std::vector<Section> sections;
    for (auto line = select + 1; line < lines.end() - 2; ++line) {
        std::smatch match;
        if (std::regex_match(*line, match, generatedCase))
            sections.push_back({*line, match[1], {}});
        else if (!sections.empty())
            sections.back().body.push_back(*line);
        else
            ADD_FAILURE() << "a line before the first Case: " << *line;
    }
    return sections;
}

std::string asciiLower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// "mnuOpen" of the head "Private Sub mnuOpen_Click()" that the import records.
std::string menuNameOfHead(const std::string& head) {
    const std::size_t start = std::string("Private Sub ").size();
    return head.substr(start, head.size() - start - std::string("_Click()").size());
}

bool isPlaceholder(const Lines& body) {
    return !body.empty() &&
           (body[0].starts_with("'Here is the place") || body[0] == "'Do change appropriate variable value now");
}

// The rows that get a Case, in row order: as the derivation has them, neither separators nor rows that
// open a submenu.
std::vector<int> commandRows(const MenuStructure& structure) {
    CheckVarCounter counter;
    const auto records = DeriveConstructRecords(structure, counter).records;
    std::vector<int> rows;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].Caption != kSeparatorCaption && records[i].ItemSubMenu == 0)
            rows.push_back(static_cast<int>(i));
    return rows;
}

struct Generated {
    GeneratorOutcome outcome;
    Lines mainCode;
};

// A run of the popup menu generator whose every file must read as valid VB6.
Generated generate(const MenuStructure& structure, const TempFolder& app, CodeMode mode, const Lines& list7 = {}) {
    GeneratorContext context{app.path(), nullptr, {}};
    auto outcome = GeneratePopupMenuCode(structure, mode, list7, context);
    if (!outcome || outcome->kind != GeneratorOutcome::Kind::Completed) {
        ADD_FAILURE() << (outcome ? outcome->message : outcome.error().message);
        return {};
    }
    EXPECT_EQ(generatedCodeProblems(app.path(), MainCodeKind::ProcedureBody), Lines{});
    return {*outcome, splitLines(outcome->mainText)};
}

// The code of a form: what follows its form description and its Attribute lines.
std::string codeOfForm(const Lines& form) {
    auto line = std::find(form.begin(), form.end(), "End");
    while (line != form.end() && (++line) != form.end() && line->starts_with("Attribute VB_"))
        ;
    std::string code;
    for (; line != form.end(); ++line)
        code += *line + "\r\n";
    return code;
}

// The earlier code as a user keeps it: pasted into an event procedure of a form, hand-written code in
// place of most placeholders, some Case lines indented, a note before the first Case, code under the
// Case Else and after the End Select, the procedure closed by an End Sub as users write it, another
// procedure after it. Bodies already carried count as hand-written.
struct PastedForm {
    std::string text;
    Lines handWritten;
    std::map<std::string, Lines> bodyOfPath; // the first body of each path, as the replacement finds it
};

PastedForm pasteIntoForm(const Lines& mainCode, std::mt19937& random, int& tag) {
    PastedForm pasted;
    Lines form = {"VERSION 5.00",
                  "Begin VB.Form Form1 ",
                  "   Caption         =   \"Pasted\"",
                  "End",
                  "Attribute VB_Name = \"Form1\"",
                  "Option Explicit",
                  "Private Sub Form_MouseUp(Button As Integer, Shift As Integer, X As Single, Y As Single)"};
    const auto addHandWritten = [&](const Lines& lines) {
        form.insert(form.end(), lines.begin(), lines.end());
        pasted.handWritten.insert(pasted.handWritten.end(), lines.begin(), lines.end());
    };
    const auto select = std::find(mainCode.begin(), mainCode.end(), "Select Case menusel");
    form.insert(form.end(), mainCode.begin(), select + 1);
    if (random() % 3 == 0)
        addHandWritten({"' notes on the menu " + std::to_string(tag++)});
    for (const Section& section : sectionsOf(mainCode)) {
        form.push_back(random() % 4 == 0 ? "    " + section.head : section.head);
        Lines body = section.body;
        if (isPlaceholder(body) && random() % 4 != 0)
            body = randomHandWrittenCode(random, tag++);
        if (isPlaceholder(body))
            form.insert(form.end(), body.begin(), body.end());
        else
            addHandWritten(body);
        pasted.bodyOfPath.try_emplace(section.path, body);
    }
    form.push_back("Case Else");
    if (random() % 3 == 0)
        addHandWritten(randomHandWrittenCode(random, tag++));
    form.push_back("End Select");
    if (random() % 3 == 0)
        addHandWritten(randomHandWrittenCode(random, tag++));
    const char* const endSubs[] = {"End Sub", "    End Sub", "End Sub ' of the menu", "\tend sub"};
    form.push_back(endSubs[random() % std::size(endSubs)]);
    form.insert(form.end(), {"' below the procedure", "Private Sub Other()", "    Beep", "End Sub"});
    // The form must be valid VB6 itself, or a fault found later would be the test's.
    EXPECT_EQ(VbSyntaxChecker::problemsOfModule(codeOfForm(form)), Lines{});
    pasted.text = crLf(form);
    return pasted;
}

// The structure after a user's edits: a few items deleted, renamed (their code then has no item any
// more), given a submenu (they are no commands then) or added.
MenuStructure edited(const MenuStructure& structure, std::mt19937& random, int& tag) {
    const auto rows = codesOf(structure.rows());
    std::vector<StructureRow> result;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        StructureRow row = rows[i];
        const bool leaf = i + 1 == rows.size() || LevelOf(rows[i + 1].IndentedCaption) <= LevelOf(row.IndentedCaption);
        const bool separator = isSeparatorCaption(row.IndentedCaption);
        const auto change = random() % 10;
        if (leaf && change == 0 && rows.size() > 1)
            continue;
        if (change == 1 && !separator)
            row.IndentedCaption += " renamed";
        result.push_back(row);
        if (leaf && !separator && change == 2) {
            const std::string prefix(static_cast<std::size_t>(LevelOf(row.IndentedCaption) + 1) * 4, '-');
            result.push_back({prefix + "Child " + std::to_string(tag++), "S  ", "EN ", "No"});
        }
    }
    if (random() % 2 == 0)
        result.push_back({"New " + std::to_string(tag++), "S  ", "EN ", "No"});
    MenuStructure changed = structure;
    changed.setRows(itemsOf(result));
    return changed;
}

// "Make replacement" of the edited structure over the pasted form, and what must hold after it.
void replaceAndCheck(const MenuStructure& structure, const PastedForm& pasted, const TempFolder& app) {
    const auto code = findReplacementCode(FormFile::fromBytes(pasted.text, "pasted.frm"), kId);
    ASSERT_TRUE(code) << code.error().message;
    EXPECT_EQ(code->warnings, Lines{});
    ASSERT_TRUE(writeFilesAsOne({{app / kAPIMenuSuckedCodeFile, code->bytes, LinkAtPath::Refuse}}));
    const Generated replaced = generate(structure, app, CodeMode::CodeWithCodeFromFrm);

    // Under a path the earlier code had, the earlier body; under a new one, the placeholder.
    for (const Section& section : sectionsOf(replaced.mainCode)) {
        const auto old = pasted.bodyOfPath.find(section.path);
        if (old == pasted.bodyOfPath.end())
            EXPECT_TRUE(isPlaceholder(section.body)) << section.head;
        else
            EXPECT_EQ(section.body, old->second) << section.head;
    }
    // Every hand-written line, as often as the user wrote it, in the new code or set aside.
    std::unordered_map<std::string, int> kept;
    for (const auto& line : replaced.mainCode)
        ++kept[line];
    const auto orphans = app / kOrphanedCodeFile;
    EXPECT_EQ(fs::exists(orphans), replaced.outcome.orphanedBlockCount > 0);
    if (fs::exists(orphans))
        for (const auto& line : splitLines(TempFolder::read(orphans)))
            ++kept[line];
    for (const auto& line : pasted.handWritten)
        EXPECT_GE(--kept[line], 0) << "lost: " << line;
}

TEST(HandWrittenCode, AReplacementKeepsEveryHandWrittenLine) {
    std::mt19937 random(2013);
    int tag = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const MenuStructure structure = randomStructure(random, 25, kId);
        TempFolder app;
        const Generated earlier = generate(structure, app, CodeMode::NormalCode);
        const PastedForm pasted = pasteIntoForm(earlier.mainCode, random, tag);
        replaceAndCheck(edited(structure, random, tag), pasted, app);
    }
}

// A form with menus and Click procedures as users leave them: heads in every spelling VB6 accepts,
// End Sub lines indented or with a comment, notes between procedures, a procedure left without its
// End Sub before the next one, a control array's handler, other procedures.
struct RandomForm {
    std::string text;
    std::map<std::string, Lines> carried; // the body VB6 gives the Click procedure of a menu, by its name
    std::size_t unclosed = 0;             // carried procedures without an End Sub
};

RandomForm randomForm(std::mt19937& random, int& tag) {
    RandomForm result;
    Lines form = {"VERSION 5.00", "Begin VB.Form Form1 ", "   Caption         =   \"Random\""};
    const auto levels = randomLevels(random, 1 + static_cast<int>(random() % 20));
    int open = 0;
    const auto indent = [](int level) { return std::string(static_cast<std::size_t>(3 * (level + 1)), ' '); };
    for (std::size_t i = 0; i < levels.size(); ++i) {
        for (; open > levels[i]; --open)
            form.push_back(indent(open - 1) + "End");
        const bool separator = random() % 8 == 0;
        form.push_back(indent(levels[i]) + "Begin VB.Menu mnu" + std::to_string(i) + " ");
        form.push_back(indent(levels[i]) + "   Caption         =   \"" +
                       (separator ? std::string("-") : randomCaption(random, static_cast<int>(i))) + "\"");
        open = levels[i] + 1;
    }
    for (; open > 0; --open)
        form.push_back(indent(open - 1) + "End");
    form.insert(form.end(), {"End", "Attribute VB_Name = \"Form1\"", "Option Explicit"});

    std::vector<Lines> procedures;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (random() % 3 == 0)
            continue;
        const std::string name = "mnu" + std::to_string(i);
        const std::string heads[] = {"Private Sub " + name + "_Click()",
                                     "Public Sub MNU" + std::to_string(i) + "_click() ' picks it",
                                     "Sub " + name + "_Click ( )", "Private Static Sub " + name + "_Click()",
                                     "Private Sub " + name + "_Click(Index As Integer)"};
        const auto head = random() % std::size(heads);
        Lines procedure = {heads[head]};
        const Lines body = randomHandWrittenCode(random, tag++);
        procedure.insert(procedure.end(), body.begin(), body.end());
        const char* const ends[] = {"End Sub", "  End Sub", "End Sub ' of the click", "\tend sub", nullptr};
        const char* end = ends[random() % std::size(ends)];
        if (end) {
            procedure.push_back(end);
            if (random() % 2 == 0)
                procedure.push_back("' a note after " + name);
        }
        if (head != std::size(heads) - 1) {
            result.carried[name] = body;
            result.unclosed += end ? 0 : 1;
        }
        procedures.push_back(procedure);
    }
    procedures.push_back({"Private Function Helper() As Long", "    Helper = 1", "End Function"});
    std::shuffle(procedures.begin(), procedures.end(), random);
    for (const auto& procedure : procedures)
        form.insert(form.end(), procedure.begin(), procedure.end());
    result.text = crLf(form);
    return result;
}

// The import of every menu of a form and its carried generation.
struct Carried {
    MenuStructure structure;
    FormMenuImport imported;
    Generated generated;
    std::size_t warnings = 0;
};

Carried importAndGenerate(const FormFile& form, const TempFolder& app) {
    Carried carried;
    carried.imported = importAllMenus(FormMenuScan::of(form)).value();
    carried.structure.setRows(carried.imported.rows);
    carried.structure.setIdentity(MapIdentity{kId, "form.map", "/home/user/form.map"});
    const auto code = buildVBMenuSuckedCode(form, carried.imported.List7);
    carried.warnings = code.warnings.size();
    EXPECT_TRUE(carryImport(ImportedMenus{{}, {}, code}, app.path()));
    carried.generated = generate(carried.structure, app, CodeMode::VBMenuSuckedCode, carried.imported.List7);
    return carried;
}

// The body under each command's Case: the Click body of its menu when it has one, else the placeholder.
void expectBodiesUnderTheirCases(const Carried& carried, const std::map<std::string, Lines>& bodyOfMenu) {
    const auto sections = sectionsOf(carried.generated.mainCode);
    const auto commands = commandRows(carried.structure);
    ASSERT_EQ(sections.size(), commands.size());
    for (std::size_t k = 0; k < commands.size(); ++k) {
        const auto body =
            bodyOfMenu.find(menuNameOfHead(carried.imported.List7[static_cast<std::size_t>(commands[k])]));
        if (body == bodyOfMenu.end())
            EXPECT_TRUE(isPlaceholder(sections[k].body)) << sections[k].head;
        else
            EXPECT_EQ(sections[k].body, body->second) << sections[k].head;
    }
}

TEST(HandWrittenCode, TheImportCarriesEveryClickBodyAndAReplacementKeepsIt) {
    std::mt19937 random(1313);
    int tag = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const RandomForm form = randomForm(random, tag);
        TempFolder app;
        const Carried carried = importAndGenerate(FormFile::fromBytes(form.text, "random.frm"), app);
        expectBodiesUnderTheirCases(carried, form.carried);
        EXPECT_EQ(carried.warnings, form.unclosed);

        const PastedForm pasted = pasteIntoForm(carried.generated.mainCode, random, tag);
        replaceAndCheck(edited(carried.structure, random, tag), pasted, app);
    }
}

// The parameterless Sub procedures of a form and the bodies VB6 gives them, by name in lower case,
// read with patterns of this test's own: the first head of a name wins; a body ends at an End Sub
// line or before the next procedure head.
std::map<std::string, Lines> subBodiesOf(const FormFile& form) {
    static const std::regex head(
        R"(\s*((private|public|friend)\s+)?(static\s+)?(sub|function|property\s+(get|let|set))\s+([^\s(']+)(.*))",
        std::regex::icase);
    static const std::regex noParameters(R"(\s*(\(\s*\))?\s*('.*)?)");
    static const std::regex endSub(R"(\s*end\s+sub\s*('.*)?)", std::regex::icase);
    std::map<std::string, Lines> bodies;
    std::set<std::string> seen;
    Lines* open = nullptr;
    for (const auto& line : form.lines()) {
        std::smatch match;
        if (open && std::regex_match(line, endSub)) {
            open = nullptr;
        } else if (std::regex_match(line, match, head)) {
            open = nullptr;
            const std::string name = asciiLower(match[6]);
            const bool sub = asciiLower(match[4]) == "sub";
            if (sub && seen.insert(name).second && std::regex_match(match[7].str(), noParameters))
                open = &bodies[name];
        } else if (open) {
            open->push_back(line);
        }
    }
    return bodies;
}

using HandWrittenCodeOfForms = FormTableTest;

TEST_P(HandWrittenCodeOfForms, EveryClickBodyIsKeptThroughImportAndReplacement) {
    const FixtureForm& fixture = GetParam().form;
    std::mt19937 random(1414);
    int tag = 0;
    auto form = FormFile::read(GetParam().path());
    ASSERT_TRUE(form) << form.error().message;
    if (FormMenuScan::of(*form).menus().empty())
        return;
    TempFolder app;
    const Carried carried = importAndGenerate(*form, app);
    std::map<std::string, Lines> bodyOfMenu;
    for (const auto& [name, body] : subBodiesOf(*form))
        if (name.ends_with("_click"))
            bodyOfMenu[name.substr(0, name.size() - 6)] = body;
    std::map<std::string, Lines> bodyOfImportedMenu;
    for (const auto& head : carried.imported.List7) {
        const std::string name = menuNameOfHead(head);
        if (const auto body = bodyOfMenu.find(asciiLower(name)); body != bodyOfMenu.end())
            bodyOfImportedMenu[name] = body->second;
    }
    expectBodiesUnderTheirCases(carried, bodyOfImportedMenu);
    EXPECT_EQ(!bodyOfImportedMenu.empty(), fixture.carried > 0) << "the form's menus have Click code to carry";

    for (int round = 0; round < 3; ++round) {
        TempFolder replacementApp;
        const PastedForm pasted = pasteIntoForm(carried.generated.mainCode, random, tag);
        replaceAndCheck(edited(carried.structure, random, tag), pasted, replacementApp);
    }
}

MZ_INSTANTIATE_FORM_TABLES(HandWrittenCodeOfForms);

} // namespace
} // namespace mz::test
