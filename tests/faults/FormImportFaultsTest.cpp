/*
 * Checks how cut, binary, empty and unreadable form files are imported, and what happens when code
 * carried over from a form cannot be written. The form texts are joined from three shared blocks,
 * parsed from memory and then scanned for menus or searched for procedures and generated code. The
 * line numbers expected in the messages follow from the lengths of these blocks, so a line added
 * to one shifts them. The last test works on real folders and compares snapshots taken before and
 * after the failed writes.
 */
#include "core/OutputFiles.h"
#include "formimport/FormFile.h"
#include "formimport/FormMenuImport.h"
#include "formimport/FormMenuScan.h"
#include "formimport/ImportMessages.h"
#include "formimport/ReplacementCode.h"
#include "formimport/VBMenuSuckedCode.h"
#include "tests/faults/FaultSupport.h"
#include "tests/support/ItemRows.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextLines.h"
#include "workflows/ImportSession.h"
#include "workflows/ReplacementRun.h"

#include <gtest/gtest.h>

namespace mz::test {
namespace {
namespace fs = std::filesystem;

const std::string kFormHead = crLf({"VERSION 5.00", "Begin VB.Form Form1", "   Caption         =   \"Form1\""});
const std::string kFileMenu =
    crLf({"   Begin VB.Menu mnuFile", "      Caption         =   \"&File\"", "      Begin VB.Menu mnuOpen",
          "         Caption         =   \"&Open\"", "      End", "   End"});
const std::string kFormEnd = crLf({"End", "Attribute VB_Name = \"Form1\""});

// One form text and what its scan must report. Only outermost menus are named, while rowsOfAll
// counts nested ones too: mnuFile with mnuOpen inside gives one name and 2 rows.
struct ScanCase {
    const char* name;
    std::string bytes;
    bool versionWarning;
    std::vector<std::string> topLevelNames;
    std::string cutMenu; // empty: no menu is cut
    std::size_t rowsOfAll;
};

TEST(FormImportFaults, BrokenFormsAreReadAsFarAsTheyGoAndSaySo) {
    // The cut inside an item falls before the End of mnuOpen, so mnuOpen and mnuFile are both open
    // and the inner one must be reported. The binary text passes its length, 19, because it holds
    // NUL bytes at which a plain C string would end.
    const ScanCase cases[] = {
        {"Whole", kFormHead + kFileMenu + kFormEnd, false, {"mnuFile"}, "", 2},
        {"EndsInsideAnItem",
         kFormHead + kFileMenu.substr(0, kFileMenu.find("      End")) + "         Shortcut        =   ^O",
         false,
         {"mnuFile"},
         "mnuOpen",
         2},
        {"EndsInsideATopLevelMenu",
         kFormHead + kFileMenu + crLf({"   Begin VB.Menu mnuHelp", "      Caption         =   \"&Help\""}),
         false,
         {"mnuFile", "mnuHelp"},
         "mnuHelp",
         3},
        {"EndsInsideTheFormAfterItsMenus", kFormHead + kFileMenu, false, {"mnuFile"}, "", 2},
        {"Binary",
         std::string("\x7f"
                     "ELF\x02\x01\x01\x00\r\n\x00\x00"
                     "Begin\xff\xfe",
                     19) +
             std::string(500, '\0'),
         true,
         {},
         "",
         0},
        {"Empty", "", true, {}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FormFile form = FormFile::fromBytes(c.bytes, "cut.frm");
        const FormMenuScan scan = FormMenuScan::of(form);
        EXPECT_EQ(scan.versionWarning(), c.versionWarning);
        std::vector<std::string> names;
        for (const std::size_t index : scan.topLevel())
            names.push_back(scan.menus()[index].name);
        EXPECT_EQ(names, c.topLevelNames);
        EXPECT_EQ(importAllMenus(scan).value().rows.size(), c.rowsOfAll);
        // With all menus closed no cut may be reported, even when the form itself lacks its End.
        if (c.cutMenu.empty()) {
            EXPECT_FALSE(scan.cutMenu());
            continue;
        }
        ASSERT_TRUE(scan.cutMenu());
        const FormMenu& cut = scan.menus()[*scan.cutMenu()];
        EXPECT_EQ(cut.name, c.cutMenu);
        const std::string warning = cutFormWarningMessage(form.displayName(), cut.name, cut.beginLine).text;
        EXPECT_TRUE(contains(warning, "\"cut.frm\" ends inside the menu \"" + c.cutMenu + "\" begun at line " +
                                          std::to_string(cut.beginLine + 1)))
            << warning;
    }
}

TEST(FormImportFaults, CodeThatRunsToTheEndOfTheFormIsCarriedWithAWarning) {
    const std::string menus = kFormHead + kFileMenu + kFormEnd;
    // A Click procedure without its End Sub.
    {
        const FormFile form =
            FormFile::fromBytes(menus + crLf({"Private Sub mnuOpen_Click()", "    MsgBox \"open\""}), "nosub.frm");
        // The procedure is picked by its header line. The expected text has the missing End Sub
        // supplied, followed by the closing line of asterisks.
        const auto code = buildVBMenuSuckedCode(form, {"Private Sub mnuOpen_Click()"});
        EXPECT_EQ(code.bytes,
                  crLf({"Private Sub mnuOpen_Click()", "    MsgBox \"open\"", "End Sub", "*******************"}));
        ASSERT_EQ(code.warnings.size(), 1u);
        EXPECT_TRUE(contains(code.warnings[0], "\"mnuOpen_Click\" (line 12 of \"nosub.frm\") has no \"End Sub\""))
            << code.warnings[0];
        EXPECT_TRUE(contains(code.warnings[0], "the end of the file")) << code.warnings[0];
    }
    // Generated code without "Select Case menusel", and with it but without "End Sub".
    const std::string generated =
        menus + crLf({"Private Sub Form_MouseDown()", "'Menu identification number: 0123456789",
                      "retval = GetCursorPos(curpos)"});
    {
        const auto found = findReplacementCode(FormFile::fromBytes(generated, "nocase.frm"), "0123456789");
        ASSERT_FALSE(found);
        EXPECT_EQ(found.error().code, ErrorCode::Refused);
        EXPECT_TRUE(contains(found.error().message, "begins at line 13 of \"nocase.frm\", but no line \"Select Case "
                                                    "menusel\" follows it"))
            << found.error().message;
    }
    {
        const auto found = findReplacementCode(
            FormFile::fromBytes(generated + crLf({"Select Case menusel", "Case 1000'(&Open)", "    Stop"}),
                                "noend.frm"),
            "0123456789");
        ASSERT_TRUE(found) << found.error().message;
        EXPECT_EQ(found->bytes, crLf({"Case 1000'(&Open)", "    Stop"}));
        ASSERT_EQ(found->warnings.size(), 1u);
        EXPECT_TRUE(contains(found->warnings[0], "line 15 of \"noend.frm\"")) << found->warnings[0];
    }
}

TEST(FormImportFaults, UnreadableFormsAndUnwritableCarriedCodeFilesAreNamed) {
    TempFolder world;
    fs::create_directory(world / "folder.frm");
    for (const auto& [path, part] : {std::pair{world / "folder.frm", std::string("is a folder")},
                                     std::pair{world / "missing.frm", std::string("does not exist")}}) {
        const auto form = FormFile::read(path);
        ASSERT_FALSE(form);
        EXPECT_TRUE(contains(form.error().message, path.string()) && contains(form.error().message, part))
            << form.error().message;
    }

    // The line of 2000 characters takes the text far past the 100 bytes allowed below, so it
    // cannot be written whole.
    const CarriedCodeText code{crLf({"Private Sub mnuOpen_Click()", std::string(2000, 'x'), "End Sub"}), {}};
    const ImportedMenus imported{{}, {}, code};
    // The earlier code of the worked example's menu, found in a form by the replacement.
    const fs::path form =
        world.write("earlier.frm", crLf({"'Menu identification number: 0123456789", "Select Case menusel",
                                         "Case 1004'(Edit)", "    " + std::string(2000, 'x'), "Case Else", "End Sub"}));
    MenuStructure structure;
    structure.setRows({newItem("Edit")});
    // The identifier has to match the comment in earlier.frm for that code to be found as this
    // menu's.
    structure.setIdentity(MapIdentity{"0123456789", "demo.map", "C:\\demo.map"});
    TempFolder app;
    app.write(kVBMenuSuckedCodeFile, "earlier\r\n");
    app.write(kAPIMenuSuckedCodeFile, "earlier\r\n");
    const auto before = snapshotOf(app.path());
    {
        // The limit lasts as long as this object, so both failing writes must stay inside the
        // block. The existing files hold 9 bytes each; a writer that emptied them before failing
        // would show up in the snapshot.
        FileSizeLimit diskFull(100);
        const auto sucked = carryImport(imported, app.path());
        GeneratorContext context{app.path(), nullptr, {}};
        const auto earlier = findEarlierCode(structure, form);
        ASSERT_TRUE(earlier) << earlier.error().message;
        const auto replacement = generateReplacement(structure, *earlier, context);
        ASSERT_FALSE(sucked);
        ASSERT_FALSE(replacement);
        EXPECT_TRUE(contains(sucked.error().message, (app / kVBMenuSuckedCodeFile).string()));
        EXPECT_TRUE(contains(replacement.error().message, (app / kAPIMenuSuckedCodeFile).string()));
    }
    // The replacement's run fills the work table before it writes its files; a full disk leaves the
    // work database as it could make it, and every carried-code file as it was.
    auto after = snapshotOf(app.path());
    // The prefix also covers the side files SQLite keeps next to a database, such as
    // my.mdb-journal.
    std::erase_if(after, [](const auto& entry) { return entry.first.starts_with("my.mdb"); });
    EXPECT_EQ(after, before);

    // The parent is a plain file, so no user can create this folder, not even root, whom
    // permissions would not stop.
    const fs::path underAFile = world.write("plain-file", "x") / "app";
    const auto written = carryImport(imported, underAFile);
    ASSERT_FALSE(written);
    EXPECT_TRUE(contains(written.error().message, "plain-file/app/MenuVBMenuSuckedCode.txt"))
        << written.error().message;
}

} // namespace
} // namespace mz::test
