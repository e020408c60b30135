#pragma once

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace mz::test {

// Expected figures for the forms, counted with grep over the files (and, for the real ones,
// cross-checked with their SOURCES.md), not taken from the importer:
//   menus      grep -ac 'Begin VB.Menu' FILE
//   by level   grep -ac '^   Begin VB.Menu' (level 0), '^      Begin VB.Menu' (level 1), ... ('^\t' per
//              level in the tab-indented forms)
//   separators grep -a -A1 'Begin VB.Menu' FILE | grep -aPc '^\s*Caption\s*=\s*"-"\s*$'
//   carried    rows whose menu has a Click procedure without parameters: for each Begin VB.Menu name,
//              the first head matching (?i)^\s*((Private|Public|Friend)\s+)?(Static\s+)?Sub\s+NAME_Click
//              \s*\(\s*\)\s*('.*)?$ before any head of that name with parameters (a Python regex pass)
struct FixtureForm {
    const char* file;
    bool versionWarning;
    std::array<int, 4> menusByLevel;
    int separators;
    int carried;
    const char* firstTopName;
    const char* firstTopCaption;
};

/// The real forms given with the project (../shared/fixtures/frm beside the checkout).
inline const FixtureForm kRealForms[] = {
    {"ComandPromt__Plantillas-VB6__ThumbnailList.frm", false, {3, 19, 155, 42}, 8, 4, "MnuBestand", "File"},
    {"ComandPromt__Plantillas-VB6__frmMain.frm", false, {7, 41, 11, 0}, 8, 42, "file", "&File"},
    {"D-Sabino__Crystal-Reports-6-e-Dlls-VB6__TRUBRWSE.frm", true, {0, 0, 0, 0}, 0, 0, nullptr, nullptr},
    {"Elskom__Els_kom_new__Form3.frm", false, {1, 7, 0, 0}, 2, 5, "mnuShell", "Shell"},
    {"KieuManh1974__vb6misc__Form1.frm", false, {4, 44, 0, 0}, 3, 36, "mnuInsert", "Insert"},
    {"Planet-Source-Code__guidex-nexirc-v2-27__1-67391__mdiMain.frm",
     false,
     {4, 38, 92, 36},
     29,
     102,
     "mnuFile",
     "&File"},
    {"SkynetRTN__transit-radio-cartographer__karaleah.frm", false, {5, 50, 0, 0}, 16, 34, "FileMenu", "&File"},
    {"badcodes__vb6__Mainfrm.frm", false, {7, 22, 0, 0}, 4, 17, "mnu", "&File"},
    {"javiercrowsoft__cairo-vb6__fMain.frm", false, {9, 66, 19, 3}, 17, 61, "mnuFile", "&Archivo"},
    {"lee0508__vb3-to-web__Main.frm", false, {9, 64, 0, 0}, 16, 47, nullptr, nullptr},
    {"mapatrocinio__VB6.Projetos__MDI.frm", false, {10, 37, 78, 0}, 16, 1, "snuArquivo", "&Sistema"},
    {"twiederk__ArmyBuilder__FRMDRUCK.frm", true, {5, 31, 0, 0}, 7, 26, "mnuZeichnen", "&Zeichnen(Entwichkung)"},
};

/// The project's own small forms (tests/formimport/fixtures), CR LF, each showing what one kind of
/// real form shows:
///   Shell.frm   indented with tabs, no blank after the menu names, one popup menu, two separators
///   Reader.frm  the top-level menus are one control array with an Index handler, names with
///               underscores, handlers that differ in case or are Public or commented out, a separator
///               that is an array element, Shortcut and Checked, GBK comments
///   Browse.frm  a VB3 text form: "Begin Menu", array elements without a Caption, no VB6 menu at all
///   Druck.frm   a VB4 form with Windows-1252 umlauts in menu names and captions
///   Praxis.frm  an MDI form four levels deep with Portuguese captions, an empty caption at the fourth
///               level, "&&", WindowList, Tag, NegotiatePosition, Index handlers, a head without
///               keyword, one with a trailing comment, and a Click procedure whose menu is gone
///   Korean.frm  code page 949 menu names and captions, heads with trailing comments
///   About.frm   a caption with doubled double quotes, which a map file cannot hold, names without
///               the mnu prefix, empty Click procedures of menus that are gone
inline const FixtureForm kOwnForms[] = {
    {"Shell.frm", false, {1, 7, 0, 0}, 2, 5, "mnuTools", "Tools"},
    {"Reader.frm", false, {3, 7, 0, 0}, 2, 3, "mnu", "&File"},
    {"Browse.frm", true, {0, 0, 0, 0}, 0, 0, nullptr, nullptr},
    {"Druck.frm", true, {3, 8, 0, 0}, 2, 4, "mnuDatei", "&Datei"},
    {"Praxis.frm", false, {3, 7, 2, 3}, 2, 6, "mnuSistema", "&Sistema"},
    {"Korean.frm", false, {3, 7, 0, 0}, 1, 4, nullptr, nullptr},
    {"About.frm", false, {2, 5, 0, 0}, 1, 2, "FileMenu", "&File"},
};

/// The folder of the project's own forms.
inline std::filesystem::path ownFormsFolder() {
    return std::filesystem::path(MZ_SOURCE_DIR) / "tests" / "formimport" / "fixtures";
}

/// A form of one of the tables, where it lies.
struct FormCase {
    FixtureForm form;
    bool real = false;

    std::filesystem::path path() const { return (real ? realFormsFolder() : ownFormsFolder()) / form.file; }
};

template <std::size_t N>
std::vector<FormCase> formCases(const FixtureForm (&table)[N], bool real) {
    std::vector<FormCase> cases;
    for (const auto& form : table)
        cases.push_back({form, real});
    return cases;
}

/// The test names: an own form's by its file, a real one's by its place in the table.
inline std::string formCaseName(const ::testing::TestParamInfo<FormCase>& info) {
    return info.param.real ? "form" + std::to_string(info.index)
                           : std::filesystem::path(info.param.form.file).stem().string();
}

inline void PrintTo(const FormCase& form, std::ostream* out) {
    *out << form.form.file;
}

// The tests of the real forms carry the label realforms: their suites' names begin with "RealForm"
// (a fixture RealFormTest, an instantiation RealForms/...), which the build's test discovery sorts by.
// Each skips, saying where the forms come from, when they are not beside the checkout.

/// A test of one or more real forms.
class RealFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!realFormsPresent())
            GTEST_SKIP() << realFormsMissing();
    }
};

/// A test over a table of forms: instantiated as OwnForms over kOwnForms, as RealForms over kRealForms.
class FormTableTest : public ::testing::TestWithParam<FormCase> {
protected:
    void SetUp() override {
        if (GetParam().real && !realFormsPresent())
            GTEST_SKIP() << realFormsMissing();
    }
};

/// The two instantiations of a test over the tables of forms.
#define MZ_INSTANTIATE_FORM_TABLES(suite)                                                                              \
    INSTANTIATE_TEST_SUITE_P(OwnForms, suite, ::testing::ValuesIn(formCases(kOwnForms, false)), formCaseName);         \
    INSTANTIATE_TEST_SUITE_P(RealForms, suite, ::testing::ValuesIn(formCases(kRealForms, true)), formCaseName)

} // namespace mz::test
