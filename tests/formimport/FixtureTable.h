#pragma once

#include <array>
#include <ostream>

namespace mz::test {

// Expected figures for the real forms, counted with grep over the files and cross-checked with
// SOURCES.md, not taken from the importer:
//   menus      grep -ac 'Begin VB.Menu' FILE
//   by level   grep -ac '^   Begin VB.Menu' (level 0), '^      Begin VB.Menu' (level 1), ... ('^\t' per
//              level in the tab-indented Elskom form)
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

inline const FixtureForm kFixtures[] = {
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

inline void PrintTo(const FixtureForm& form, std::ostream* out) {
    *out << form.file;
}

} // namespace mz::test
