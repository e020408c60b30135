/*
 * Drives the main window through its buttons to load and save map files, with the dialogs answered
 * from a script. The answer a dialog will need is queued before the click that opens it, and what
 * the dialog showed is read from the recorded calls afterwards. Results are checked in the
 * structure, in the window's caption and in the bytes on disk, since a load or save touches all
 * three. A failed or cancelled action must leave the structure as it was.
 */
#include "tests/gui/MainWindowTest.h"
#include "tests/support/ItemRows.h"

#include "core/MapFile.h"

#include <QRegularExpression>

namespace mz::test {
namespace {

const std::string kDemoMapText = "\"Map file Unique ID\",\"0123456789\",\"\",\"\"\r\n"
                                 "\"Edit\",\"S  \",\"EN \",\"No\"\r\n";

TEST_F(MainWindowTest, LoadingTheExampleShowsItsRowsAndNamesTheFile) {
    const auto map = demoMapCopy();
    load(map);
    const MenuStructure& structure = form().structureModel().structure();
    ASSERT_EQ(structure.rowCount(), 5);
    EXPECT_EQ(structure.row(1).indentedCaption, "----Font");
    EXPECT_EQ(structure.mapFileUniqueID(), "0123456789");
    EXPECT_EQ(structure.mapFilePath(), map.string());
    EXPECT_FALSE(structure.isModified());
    EXPECT_EQ(form().windowTitle(), "(demo.map), MapFileUniqueID= 0123456789, Q.X. Menu Zindle");
    const auto dialog = m_dialogs.callsOf(ScriptedDialogs::Kind::OpenFile).front();
    EXPECT_EQ(dialog.title, "Q.X. Menu Zindle");
    EXPECT_EQ(dialog.startFolder.toStdString(), m_app.path().string());
    // Stops the test here if the count is wrong, because the next lines index into the filters.
    ASSERT_EQ(dialog.filters.size(), 2u);
    EXPECT_EQ(dialog.filters[0].description, "Map Files");
    EXPECT_EQ(dialog.filters[0].pattern, "*.Map");
    EXPECT_EQ(dialog.filters[1].pattern, "*.*");
}

TEST_F(MainWindowTest, AFileThatCannotBeLoadedIsNamedWithItsLineAndLeavesTheStructure) {
    load(demoMapCopy());
    // A copy, not a reference as in the test above: a reference would follow the live structure
    // and the comparisons would always hold.
    const MenuStructure before = form().structureModel().structure();
    const QString captionBefore = form().windowTitle();
    struct Case {
        const char* name;
        std::string bytes;
        const char* expected; ///< a piece of the message
    };
    // The legacy text starts with an item row and has no identifier row in front of it. The
    // missing case has no bytes at all.
    const Case cases[] = {
        {"truncated.map", kDemoMapText, "truncated.map"},
        {"legacy.map", "\"Edit\",\"S  \",\"EN \",\"No\"\r\n\"GS\",\"\",\"\",\"\"\r\n", "Retrofile"},
        {"missing.map", "", "missing.map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = m_user / c.name;
        // Empty bytes mean that no file is written, so the path given to the dialog leads nowhere.
        if (!c.bytes.empty())
            m_user.write(c.name, c.bytes);
        m_dialogs.expectOpenFile(QString::fromStdString(path.string()));
        m_dialogs.expectMessage();
        click("Command4");
        const auto shown = m_dialogs.calls().back();
        EXPECT_TRUE(shown.text.contains(c.expected)) << shown.text.toStdString();
        EXPECT_EQ(shown.title, "Q.X. Menu Zindle ");
        // Rows, identity and caption are compared separately, so a load that fails after replacing
        // just one of them is caught.
        EXPECT_EQ(form().structureModel().structure().rows(), before.rows());
        EXPECT_EQ(form().structureModel().structure().identity(), before.identity());
        EXPECT_EQ(form().windowTitle(), captionBefore);
    }
    // The truncated case runs first, so its message is the first one recorded.
    EXPECT_TRUE(m_dialogs.messages()[0].contains("ends after line 2")) << m_dialogs.messages()[0].toStdString();
}

TEST_F(MainWindowTest, SavingIntoANewFileMakesAnIdentifierAndAgainKeepsIt) {
    load(demoMapCopy());
    const auto target = m_user / "new.map";
    m_dialogs.expectSaveFile(QString::fromStdString(target.string()));
    click("Command3");

    const auto saveDialog = m_dialogs.callsOf(ScriptedDialogs::Kind::SaveFile).front();
    EXPECT_EQ(saveDialog.startText.toStdString(), (m_user / "demo.map").string()) << "starts at the loaded file";
    EXPECT_EQ(saveDialog.title, "Q.X. Menu Zindle");
    const std::string id = form().structureModel().structure().mapFileUniqueID();
    // The new identifier is not known beforehand, so only its form is checked: a 0 and nine more
    // digits.
    EXPECT_TRUE(QRegularExpression("^0[0-9]{9}$").match(QString::fromStdString(id)).hasMatch()) << id;
    EXPECT_NE(id, "0123456789") << "a new file gets a new identifier";
    EXPECT_EQ(form().windowTitle().toStdString(), "(new.map), MapFileUniqueID= " + id + ", Q.X. Menu Zindle");
    const std::string bytes = TempFolder::read(target);
    // 35 characters are the 22 up to the identifier's opening quote, its 10 digits and the 3 of
    // the separator after it.
    EXPECT_EQ(bytes.substr(0, 35), "\"Map file Unique ID\",\"" + id + "\",\"");
    EXPECT_EQ(form().structureModel().structure().mapFilePath(), target.string());

    // Saving again into the same file keeps its identifier; into another map takes over that one's.
    m_dialogs.expectSaveFile(QString::fromStdString(target.string()));
    click("Command3");
    EXPECT_EQ(form().structureModel().structure().mapFileUniqueID(), id);
    m_dialogs.expectSaveFile(QString::fromStdString(demoMapCopy("other.map").string()));
    click("Command3");
    EXPECT_EQ(form().structureModel().structure().mapFileUniqueID(), "0123456789");
}

TEST_F(MainWindowTest, SavingOverAFileThatIsNotAMapAsksFirst) {
    load(demoMapCopy());
    // This local hides the fixture's form() for the rest of the test, hence the this->form() at
    // the end.
    const std::string form = "VERSION 5.00\r\nBegin VB.Form Form1\r\nEnd\r\n";
    const auto target = m_user.write("Form1.frm", form);
    // The refusal has to come first: once "yes" has replaced the file with a map, a second save
    // would have nothing to ask about.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "yes" : "no");
        m_dialogs.expectSaveFile(QString::fromStdString(target.string()));
        m_dialogs.expectYesNo(replace);
        click("Command3");
        EXPECT_TRUE(m_dialogs.calls().back().text.contains("Form1.frm"));
        EXPECT_EQ(TempFolder::read(target) == form, !replace);
    }
    EXPECT_EQ(this->form().structureModel().structure().mapFilePath(), target.string());
}

TEST_F(MainWindowTest, ACaptionTheMapCannotHoldIsRefusedNamingItsRow) {
    load(demoMapCopy());
    // Index 4 is the last of the five rows, and the message counts from one, so it names row 5.
    // The map puts its texts in double quotes, which is why this caption cannot be held.
    form().structureModel().replaceStructureRow(4, newItem("Say \"Hi\""));
    const auto target = m_user / "quotes.map";
    m_dialogs.expectSaveFile(QString::fromStdString(target.string()));
    m_dialogs.expectMessage();
    click("Command3");
    EXPECT_TRUE(m_dialogs.messages().back().contains("row 5")) << m_dialogs.messages().back().toStdString();
    // The refusal leaves no partial file behind, and the structure keeps its identifier although a
    // save into a new file would have given it another.
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(form().structureModel().structure().mapFileUniqueID(), "0123456789");
}

TEST_F(MainWindowTest, UnsavedChangesAreAskedAboutBeforeTheyAreDropped) {
    load(demoMapCopy());
    // Makes six rows against the five of the map, so the row count tells below which structure the
    // window holds.
    form().structureModel().appendStructureRow(newItem("Added"));
    const auto other = demoMapCopy("other.map");

    // Cancel: nothing happens, no dialog opens.
    m_dialogs.expectSaveDiscardCancel(SaveChoice::Cancel);
    click("Command4");
    EXPECT_EQ(form().structureModel().structure().rowCount(), 6);
    // Save, but the save dialog is cancelled: the load does not go on either.
    m_dialogs.expectSaveDiscardCancel(SaveChoice::Save);
    m_dialogs.expectSaveFile("");
    click("Command4");
    EXPECT_EQ(form().structureModel().structure().rowCount(), 6);
    // Save into a file, then the load goes on.
    const auto saved = m_user / "saved.map";
    // The three answers are queued in the order in which the dialogs open: the question, the save,
    // then the load that was asked for.
    m_dialogs.expectSaveDiscardCancel(SaveChoice::Save);
    m_dialogs.expectSaveFile(QString::fromStdString(saved.string()));
    m_dialogs.expectOpenFile(QString::fromStdString(other.string()));
    click("Command4");
    EXPECT_EQ(form().structureModel().structure().rowCount(), 5);
    // Reads the saved file without the window, which by now shows the five rows of other.map. Six
    // rows prove that the added one was written before the load replaced the structure.
    auto reloaded = LoadStructure(saved, saved.string(), {});
    ASSERT_TRUE(reloaded) << reloaded.error().message;
    EXPECT_EQ(reloaded->rowCount(), 6);
    // The same question guards the import and the window's close.
    form().structureModel().appendStructureRow(newItem("Again"));
    m_dialogs.expectSaveDiscardCancel(SaveChoice::Cancel);
    click("Command14");
    m_dialogs.expectSaveDiscardCancel(SaveChoice::Cancel);
    // QWidget::close() returns false when the close event is refused, which is what Cancel has to
    // bring about.
    EXPECT_FALSE(form().close());
    EXPECT_TRUE(form().isVisible());
}

} // namespace
} // namespace mz::test
