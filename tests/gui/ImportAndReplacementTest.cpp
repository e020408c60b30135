/*
 * Drives the main window's import of menus from form files and resource scripts, and its making of
 * replacement code, and checks the rows, lists, buttons and files that result. An import starts
 * with Command14, whose file dialog leads to the choices of List6 in Picture2; choosing an entry
 * imports it, while Command16 closes the panel without importing. Command17 then brings the
 * imported Click code into the generated code, and Command15 does the like with code found in a
 * form file. Dialog answers are queued before the step that asks for them.
 */
#include "tests/gui/MainWindowTest.h"

#include "core/MapFile.h"
#include "core/OutputFiles.h"
#include "tests/formimport/FixtureTable.h"
#include "tests/support/ItemRows.h"

#include <QListWidget>
#include <QTest>
#include <QToolButton>

namespace mz::test {
namespace {

// A small form indented with tabs: one top-level menu "Tools" (mnuTools) with seven items, two of
// them "-" separators, and Click procedures for five of the items.
constexpr const char* kFixtureForm = "Shell.frm";

// Hands out a copy, so that the tests never work on the fixture itself. copy_file throws when the
// target already exists, so this can be called once for each folder.
std::filesystem::path fixtureCopy(TempFolder& folder) {
    const auto target = folder / kFixtureForm;
    std::filesystem::copy_file(ownFormsFolder() / kFixtureForm, target);
    return target;
}

TEST_F(MainWindowTest, ImportingAMenuSavingAndVbSuckerCarryTheClickCode) {
    const auto form = fixtureCopy(m_user);
    m_dialogs.expectOpenFile(QString::fromStdString(form.string()));
    click("Command14");

    const auto dialog = m_dialogs.callsOf(ScriptedDialogs::Kind::OpenFile).back();
    EXPECT_EQ(dialog.startFolder.toStdString(), m_app.path().string()) << "nothing was imported yet";
    EXPECT_EQ(dialog.filters[0].pattern, "*.frm");
    EXPECT_TRUE(child<QWidget>("Picture2").isVisible());
    EXPECT_EQ(this->form().windowTitle().toStdString(), std::string("(") + kFixtureForm + ") Q.X. Menu Zindle");
    QListWidget& list6 = child<QListWidget>("List6");
    // The entry for taking everything comes first, so the form's only menu is entry 1, the one
    // chosen below.
    ASSERT_EQ(list6.count(), 2);
    EXPECT_EQ(list6.item(0)->text(), "'Take Them All'");
    EXPECT_EQ(list6.item(1)->text(), "Tools");
    EXPECT_EQ(list6.item(1)->data(Qt::UserRole).toString(), "mnuTools") << "the entry is tied to its menu";

    m_dialogs.expectMessage();
    chooseEntry(list6, 1);
    const auto done = m_dialogs.calls().back();
    EXPECT_TRUE(done.text.startsWith("To insure everything will work right"));
    EXPECT_EQ(done.title, "Q.X. Menu Zindle");
    EXPECT_FALSE(child<QWidget>("Picture2").isVisible());
    EXPECT_EQ(this->form().windowTitle(), "Q.X. Menu Zindle");
    EXPECT_TRUE(button("Command17").isEnabled());
    const MenuStructure& structure = this->form().structureModel().structure();
    // Importing a single menu takes its items without the menu itself: "Tools" gives 7 rows, and
    // "Build" stands at the top level without dashes. Taking them all gives 8 rows, with "Tools"
    // first and "----Build" below it.
    ASSERT_EQ(structure.rowCount(), 7);
    EXPECT_EQ(structure.row(0).indentedCaption, "Build");
    EXPECT_EQ(structure.row(2).indentedCaption, "/separator/");
    EXPECT_EQ(structure.mapFilePath(), form.string());
    QListWidget& list7 = child<QListWidget>("List7");
    // The list has as many entries as there are rows, although the form has Click procedures for
    // only five of the items. It is filled while hidden.
    ASSERT_EQ(list7.count(), 7);
    EXPECT_EQ(list7.item(0)->text(), "Private Sub mnuBuild_Click()");
    EXPECT_FALSE(list7.isVisible());
    // The carried code is written to its file by the import itself, before any map is saved.
    EXPECT_TRUE(appFileText(kVBMenuSuckedCodeFile).contains("Private Sub mnuBuild_Click()\r\n"));

    // Unsaved, "Vb Sucker" is refused, and it is off until the next import.
    m_dialogs.expectMessage();
    click("Command17");
    EXPECT_TRUE(m_dialogs.messages().back().startsWith("Structure is not saved jet"));
    EXPECT_FALSE(button("Command17").isEnabled());

    // Import again, save, then "Vb Sucker": each body stands under its item's Case.
    m_dialogs.expectSaveDiscardCancel(SaveChoice::Discard);
    m_dialogs.expectOpenFile(QString::fromStdString(form.string()));
    click("Command14");
    // The start folder must end with its separator here, since the bare file name is appended to
    // it and the result has to be the whole path.
    EXPECT_EQ(m_dialogs.callsOf(ScriptedDialogs::Kind::OpenFile).back().startFolder.toStdString() + kFixtureForm,
              form.string())
        << "the next import starts in the folder of the last one";
    m_dialogs.expectMessage();
    chooseEntry(list6, 1);
    // The structure keeps the form's path, but the save dialog offers a map of the form's name.
    EXPECT_EQ(structure.mapFilePath(), form.string());
    const auto map = m_user / "tools.map";
    m_dialogs.expectSaveFile(QString::fromStdString(map.string()));
    click("Command3");
    // The offered name is the form's path with "Shell.frm" turned into "Shell.map"; the scripted
    // answer then picks another name, tools.map.
    EXPECT_EQ(m_dialogs.callsOf(ScriptedDialogs::Kind::SaveFile).back().startText.toStdString(),
              (m_user / "Shell.map").string());
    click("Command17");
    EXPECT_FALSE(button("Command17").isEnabled());
    const QString mainText = appFileText(kMainCodeFile);
    // The search text spans the line break, so it matches only when the carried body follows the
    // item's own comment directly. indexOf gives -1 when it is not found, hence the check for 0 or
    // more.
    const qsizetype buildCase = mainText.indexOf("'(Build)\r\n\tfrmMain.tmrBuild.Enabled = True");
    EXPECT_GE(buildCase, 0) << mainText.toStdString();
    EXPECT_EQ(clipboardText(), mainText);
}

TEST_F(MainWindowTest, SavingImportedRowsBeforeTheNextCommandOffersAMapNamedAfterTheForm) {
    m_dialogs.expectOpenFile(QString::fromStdString(fixtureCopy(m_user).string()));
    click("Command14");
    m_dialogs.expectMessage();
    chooseEntry(child<QListWidget>("List6"), 1);

    // "Save" in the question before a load: the form itself must never be offered to be overwritten.
    const auto map = m_user / "Shell.map";
    m_dialogs.expectSaveDiscardCancel(SaveChoice::Save);
    m_dialogs.expectSaveFile(QString::fromStdString(map.string()));
    // An empty answer cancels the file dialog that follows the save, so the imported structure is
    // still the current one when it is checked below.
    m_dialogs.expectOpenFile("");
    click("Command4");
    ASSERT_TRUE(m_dialogs.allAnswered());
    EXPECT_EQ(m_dialogs.callsOf(ScriptedDialogs::Kind::SaveFile).back().startText.toStdString(), map.string());
    EXPECT_TRUE(std::filesystem::exists(map));
    EXPECT_EQ(form().structureModel().structure().mapFilePath(), map.string()) << "the save records the map";
    // Reading the file back shows that a real map was written under the offered name, with the 7
    // imported rows in it.
    auto reloaded = LoadStructure(map, map.string(), {});
    ASSERT_TRUE(reloaded) << reloaded.error().message;
    EXPECT_EQ(reloaded->rowCount(), 7);
}

TEST_F(MainWindowTest, TakeThemAllImportsEveryMenuAtItsLevel) {
    m_dialogs.expectOpenFile(QString::fromStdString(fixtureCopy(m_user).string()));
    click("Command14");
    m_dialogs.expectMessage();
    chooseEntry(child<QListWidget>("List6"), 0);
    const MenuStructure& structure = form().structureModel().structure();
    ASSERT_EQ(structure.rowCount(), 8);
    EXPECT_EQ(structure.row(0).indentedCaption, "Tools");
    EXPECT_EQ(structure.row(1).indentedCaption, "----Build");
    EXPECT_EQ(child<QListWidget>("List7").item(0)->text(), "Private Sub mnuTools_Click()");
}

TEST_F(MainWindowTest, AResourceScriptsMenuImportsWithItsFlagsAndCarriesNoCode) {
    // Chosen by its content: the script is saved under a name of no kind.
    const auto script = m_user.write("menus.txt", TempFolder::read(ownFormsFolder() / "Sketch.rc"));
    // The file is filled beforehand so that any write or removal by the import would show; its
    // text is compared again after the import and after undo and redo.
    const auto carried = m_app.write(kVBMenuSuckedCodeFile, "earlier\r\n");
    // Copied by value, since the rows of the live structure are replaced by the import.
    const std::vector<MenuItem> before = form().structureModel().structure().rows();
    m_dialogs.expectOpenFile(QString::fromStdString(script.string()));
    // This message is due while the script is being read, before an entry is chosen, so it is
    // queued ahead of Command14. The one for the finished import is queued separately below.
    m_dialogs.expectMessage(); // the reader's notes
    click("Command14");
    EXPECT_EQ(m_dialogs.callsOf(ScriptedDialogs::Kind::OpenFile).back().filters[1].pattern, "*.rc");
    const QString notes = m_dialogs.messages().back();
    EXPECT_TRUE(notes.startsWith("The resource script \"" + QString::fromStdString(script.string()) +
                                 "\" was read with these notes:\n"));
    EXPECT_TRUE(notes.contains("line 97: \"#ifdef _DEBUG\" does not hold, so 1 menu item on line 98 is left out."))
        << notes.toStdString();
    QListWidget& list6 = child<QListWidget>("List6");
    ASSERT_EQ(list6.count(), 4);
    EXPECT_EQ(list6.item(2)->text(), "IDR_SKETCH_CONTEXT (MENUEX, LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US)");
    EXPECT_EQ(list6.item(3)->text(), "IDR_SKETCH (MENU, LANGUAGE LANG_GERMAN, SUBLANG_GERMAN)");
    EXPECT_EQ(list6.item(3)->toolTip(), list6.item(3)->text()) << "the narrow list may cut the language";

    m_dialogs.expectMessage();
    chooseEntry(list6, 2);
    EXPECT_TRUE(m_dialogs.messages().back().startsWith("The menu items of the resource script are imported."));
    // Each row is a caption followed by its three codes. Four dashes stand for one level, so the
    // last two rows belong under "&Arrange" and the others are at the top level.
    const std::vector<StructureRow> expected = {{"&Select", "S  ", "EB ", "No"},
                                                {"/separator/", "S  ", "EN ", "No"},
                                                {"&Line", "SR ", "ENU", "No"},
                                                {"&Rectangle", "SR ", "ENC", "No"},
                                                {"&Ellipse", "SRL", "ENU", "No"},
                                                {"/separator/", "S  ", "EN ", "No"},
                                                {"&Lock", "S  ", "DN ", "No"},
                                                {"&Unlock", "S  ", "GN ", "No"},
                                                {"&Arrange", "S N", "EN ", "No"},
                                                {"----Bring to &Front", "S  ", "EN ", "No"},
                                                {"----Send to &Back", "SC ", "EBC", "No"}};
    EXPECT_EQ(codesOf(form().structureModel().structure().rows()), expected);
    // As with a form, the structure keeps the path of the imported file until it is saved as a
    // map.
    EXPECT_EQ(form().structureModel().structure().mapFilePath(), script.string());
    EXPECT_FALSE(button("Command17").isEnabled()) << "a script has no Click code to carry";
    EXPECT_EQ(child<QListWidget>("List7").count(), 0);
    EXPECT_EQ(TempFolder::read(carried), "earlier\r\n");

    // Undone and redone, the import still carries nothing.
    child<QToolButton>("UndoButton").click();
    // click() does nothing on a disabled button, so an import that made no undo step would show up
    // here as rows that are still the imported ones.
    EXPECT_EQ(form().structureModel().structure().rows(), before);
    child<QToolButton>("RedoButton").click();
    EXPECT_EQ(codesOf(form().structureModel().structure().rows()), expected);
    EXPECT_FALSE(button("Command17").isEnabled());
    EXPECT_EQ(TempFolder::read(carried), "earlier\r\n");
}

TEST_F(MainWindowTest, ImportCancelledAtTheDialogOrThePanelLeavesEverythingAsItWas) {
    load(demoMapCopy());
    // A copy, so that the comparisons below are with the state before the two attempts and not
    // with the live structure.
    const MenuStructure before = form().structureModel().structure();
    const QString caption = form().windowTitle();
    const auto carried = m_app.write(kVBMenuSuckedCodeFile, "earlier\r\n");
    const auto formFile = fixtureCopy(m_user);

    // The first attempt is cancelled in the file dialog, the second only in the panel. No answer
    // to the unsaved-changes question is queued for either, because the map has just been loaded
    // and not changed.
    m_dialogs.expectOpenFile("");
    click("Command14");
    m_dialogs.expectOpenFile(QString::fromStdString(formFile.string()));
    click("Command14");
    EXPECT_TRUE(child<QWidget>("Picture2").isVisible());
    click("Command16");

    EXPECT_FALSE(child<QWidget>("Picture2").isVisible());
    // Cancelling also empties the list, so no entry of the abandoned form is left to be chosen.
    EXPECT_EQ(child<QListWidget>("List6").count(), 0);
    EXPECT_EQ(form().structureModel().structure().rows(), before.rows());
    EXPECT_EQ(form().structureModel().structure().identity(), before.identity());
    EXPECT_EQ(form().windowTitle(), caption);
    EXPECT_FALSE(button("Command17").isEnabled());
    EXPECT_EQ(TempFolder::read(carried), "earlier\r\n");
}

TEST_F(MainWindowTest, AFormWithoutMenusOrOfAnotherVersionIsSaidSo) {
    // A valid form header without any menu: the message ends the import, and the panel stays
    // closed.
    const auto noMenus = m_user.write("Plain.frm", "VERSION 5.00\r\nBegin VB.Form Form1\r\nEnd\r\n");
    m_dialogs.expectOpenFile(QString::fromStdString(noMenus.string()));
    m_dialogs.expectMessage();
    click("Command14");
    EXPECT_EQ(m_dialogs.messages().back(), "No VB menus found in this frm !");
    EXPECT_FALSE(child<QWidget>("Picture2").isVisible());

    // The older version brings only a warning. The form has a menu, so the panel still opens, and
    // Command16 closes it again.
    const auto oldForm = m_user.write("Old.frm", "VERSION 4.00\r\nBegin VB.Form Form1\r\n   Begin VB.Menu mnuA \r\n"
                                                 "      Caption         =   \"A\"\r\n   End\r\nEnd\r\n");
    m_dialogs.expectOpenFile(QString::fromStdString(oldForm.string()));
    m_dialogs.expectMessage();
    click("Command14");
    EXPECT_TRUE(m_dialogs.messages().back().startsWith("Probably wont work fine"));
    EXPECT_TRUE(child<QWidget>("Picture2").isVisible());
    click("Command16");
}

TEST_F(MainWindowTest, MakeReplacementCarriesTheHandWrittenCodeIntoTheNewCode) {
    load(demoMapCopy());
    // The code is generated first because replacement needs earlier code that carries this map's
    // identification number; a form with another number is refused, as the last test here shows.
    m_dialogs.expectMessage();
    click("Command10");
    // The earlier code pasted into a form, with a hand-written line under Exit's Case.
    QString pasted = appFileText(kMainCodeFile);
    // replace() changes nothing when the placeholder is not found, so a changed placeholder text
    // would first show as a failure of the check for the hand-written line below.
    pasted.replace("'Here is the place to put the code to be executed clicking:  Exit.\r\nStop\r\n",
                   "Unload Me 'written by hand\r\n");
    const auto formFile =
        m_user.write("Form1.frm", "VERSION 5.00\r\nBegin VB.Form Form1\r\nEnd\r\nPrivate Sub Command1_Click()\r\n" +
                                      pasted.toStdString() + "End Sub\r\n");

    m_dialogs.expectMessage(); // the explanation
    m_dialogs.expectOpenFile(QString::fromStdString(formFile.string()));
    m_dialogs.expectMessage(); // the closing message
    click("Command15");
    // The last three calls are the explanation, the file dialog and the closing message, so the
    // explanation is third from the end: with 5 calls in all, index 2.
    const auto explanation = m_dialogs.calls()[m_dialogs.calls().size() - 3];
    EXPECT_TRUE(explanation.text.startsWith("The purpose of this is to make replacement menu code"));
    EXPECT_EQ(explanation.title, "MenuZindle") << "the program's own title";
    const auto dialog = m_dialogs.callsOf(ScriptedDialogs::Kind::OpenFile).back();
    EXPECT_EQ(dialog.filters[0].pattern, "*.Frm");
    EXPECT_EQ(dialog.startFolder.toStdString(), m_app.path().string());
    EXPECT_TRUE(m_dialogs.messages().back().startsWith("This is a replacement code"));
    // What is taken from the form starts at the first Case, without the procedure header and the
    // lines before it.
    EXPECT_TRUE(appFileText(kAPIMenuSuckedCodeFile).startsWith("Case "));
    const QString mainText = appFileText(kMainCodeFile);
    // The hand-written line has to follow Exit's comment directly, in the place where the
    // placeholder and its Stop stood.
    EXPECT_TRUE(mainText.contains("'(Exit)\r\nUnload Me 'written by hand\r\n")) << mainText.toStdString();
    EXPECT_EQ(clipboardText(), mainText);
    EXPECT_EQ(form().structureModel().structure().mapFilePath(), formFile.string());
}

TEST_F(MainWindowTest, MakeReplacementSetsAsideTheCodeOfADeletedItemAndSaysSo) {
    load(demoMapCopy());
    m_dialogs.expectMessage();
    click("Command10");
    QString pasted = appFileText(kMainCodeFile);
    pasted.replace("'Here is the place to put the code to be executed clicking:  Exit.\r\nStop\r\n",
                   "Unload Me 'written by hand\r\n");
    const auto formFile =
        m_user.write("Form1.frm", "VERSION 5.00\r\nBegin VB.Form Form1\r\nEnd\r\nPrivate Sub Command1_Click()\r\n" +
                                      pasted.toStdString() + "End Sub\r\n");
    // The row goes only after the code was generated and pasted, so the form still has a block for
    // Exit that matches no item of the structure. Removing it earlier would leave nothing to set
    // aside.
    form().structureModel().removeStructureRow(4); // Exit

    m_dialogs.expectMessage(); // the explanation
    m_dialogs.expectOpenFile(QString::fromStdString(formFile.string()));
    m_dialogs.expectMessage(); // the closing message
    click("Command15");
    const QString closing = m_dialogs.messages().back();
    EXPECT_TRUE(closing.startsWith("This is a replacement code")) << closing.toStdString();
    // Only the end of the message is compared, which leaves the number of generated lines open.
    EXPECT_TRUE(closing.endsWith(" lines of code generated.\n1 block of earlier code had no item any more; it was set "
                                 "aside in MenuOrphanedCode.txt."))
        << closing.toStdString();
    // The block keeps its caption comment when set aside, so the reader can tell which item it
    // belonged to.
    EXPECT_TRUE(appFileText(kOrphanedCodeFile).contains("'(Exit)\r\nUnload Me 'written by hand\r\n"));
}

TEST_F(MainWindowTest, MakeReplacementRefusesWhatItCannotDo) {
    // The refusals come in the order of what is lacking: first there are no rows, then rows
    // without an identifier, then a loaded map but no fitting form file. The first two end with a
    // single message, before any file dialog.
    m_dialogs.expectMessage();
    click("Command15");
    EXPECT_EQ(m_dialogs.messages().back(), " No menu structure opened, ending procedure....");

    // A row added straight to the model gives the structure content but no identifier, which is
    // what the second refusal needs.
    form().structureModel().appendStructureRow(newItem("Only"));
    m_dialogs.expectMessage();
    click("Command15");
    EXPECT_TRUE(m_dialogs.messages().back().startsWith("Missing MapFileUniqueID, ending....\n"));

    // The added row counts as an unsaved change, so loading the demo map asks about it first.
    m_dialogs.expectSaveDiscardCancel(SaveChoice::Discard);
    load(demoMapCopy());
    // The file does carry an identification number, only not that of the loaded map, so the
    // refusal is about the mismatch and not about a missing number.
    const auto formFile = m_user.write("Other.frm", "VERSION 5.00\r\n'Menu identification number: 0999999999\r\n");
    const struct {
        QString chosen;
        const char* says; ///< start of the last message, or nothing when the cancel is silent
    } cases[] = {{"", nullptr}, {QString::fromStdString(formFile.string()), "Appropriate menu code with right"}};
    for (const auto& c : cases) {
        // The explanation comes before the file is chosen, so both cases queue it; only the form
        // with the wrong number adds a second message.
        m_dialogs.expectMessage();
        m_dialogs.expectOpenFile(c.chosen);
        if (c.says)
            m_dialogs.expectMessage();
        click("Command15");
        if (c.says) {
            EXPECT_TRUE(m_dialogs.messages().back().startsWith(c.says));
        }
    }
    // Checked once after all the attempts, since the application folder is the same for them: no
    // refusal may leave extracted or generated code behind.
    EXPECT_FALSE(std::filesystem::exists(m_app / kAPIMenuSuckedCodeFile));
    EXPECT_FALSE(std::filesystem::exists(m_app / kMainCodeFile));
}

} // namespace
} // namespace mz::test
