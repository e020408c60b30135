/*
 * Builds a menu structure through the editing menu, the property menu and the behaviour controls,
 * saves it, and checks that the saved map equals a text written by hand. The saved map and the
 * hand-written one are then loaded in turn, code is generated from each, and the two sets of files
 * are compared. Dialogs are scripted: an answer is queued before the click or menu choice that
 * asks for it.
 */
#include "editor/EditingMenu.h"
#include "editor/PropertyMenu.h"
#include "tests/gui/EditorWindowTest.h"

#include <QRadioButton>
#include <QTest>

#include <map>

namespace mz::test {
namespace {

/// The structure below as a map file written by hand, with the identifier its save was given.
std::string handWrittenMap(const std::string& id) {
    return "\"Map file Unique ID\",\"" + id +
           "\",\"\",\"\"\r\n"
           "\"File\",\"S  \",\"EN \",\"No\"\r\n"
           "\"----New\",\"S  \",\"EB \",\"No\"\r\n"
           "\"----Open\",\"SC \",\"ENC\",\"No\"\r\n"
           "\"----/separator/\",\"S  \",\"EN \",\"No\"\r\n"
           "\"/separator/\",\"SC \",\"EN \",\"No\"\r\n"
           "\"Exit\",\"S L\",\"EN \",\"Yes\"\r\n"
           "\"GS\",\"\",\"\",\"\"\r\n"
           "\"TPM_LEFTALIGN = &H0\",\"\",\"\",\"\"\r\n"
           "\"TPM_RIGHTBUTTON = &H2&\",\"\",\"\",\"\"\r\n"
           "\"USER DEFINED MENU COLORS\",65280,255,\"\"\r\n";
}

class HandBuiltStructureTest : public EditorWindowTest {
protected:
    void addItem(const char* caption) {
        m_dialogs.expectInput(caption);
        chooseFromEditingMenu(-1, kAddItemId);
    }
    void choose(const QString& option) {
        QRadioButton& radio = child<QRadioButton>(option);
        // The click lands 6 pixels from the left edge at half height, on the indicator, because a
        // radio button wider than its label may ignore a click in its middle.
        QTest::mouseClick(&radio, Qt::LeftButton, {}, QPoint(6, radio.height() / 2));
    }
    /// Every file the generator wrote into the application folder, by name; they are taken away.
    std::map<std::string, std::string> takeGeneratedFiles() {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_app.path())) {
            const std::string name = entry.path().filename().string();
            if (name == "my.mdb" || name == "Zindle.hlp" || name == "InetAdress.txt")
                continue;
            files[name] = TempFolder::read(entry.path());
            // Removing the files keeps the first run's output from being counted as the second's.
            std::filesystem::remove(entry.path());
        }
        return files;
    }
    std::map<std::string, std::string> loadAndGenerate(const std::filesystem::path& map) {
        load(map);
        m_dialogs.expectMessage();
        click("Command10");
        return takeGeneratedFiles();
    }
};

TEST_F(HandBuiltStructureTest, AStructureBuiltThroughTheMenusGeneratesWhatItsHandWrittenMapDoes) {
    addItem("File");
    addItem("New");
    chooseFromEditingMenu(1, kMoveRightId);
    addItem("Open");
    chooseFromEditingMenu(2, kMoveRightId);
    chooseFromEditingMenu(-1, kAddSeparatorId);
    chooseFromEditingMenu(3, kMoveRightId);
    addItem("Exit");
    // Exit stands at row 4 at this point, so the separator goes in before it and Exit becomes row
    // 5.
    chooseFromEditingMenu(4, kInsertSeparatorId);
    chooseFromPropertyMenu(2, 1, 1047);
    chooseFromPropertyMenu(1, 2, 1011);
    chooseFromPropertyMenu(1, 5, 1014);
    chooseFromPropertyMenu(3, 5, kPictureYesId);

    chooseFromEditingMenu(0, kMenuBehaviourId);
    choose("Option6(1)");
    choose("Option7(0)");
    choose("Option1(1)");
    // Red is stored as 255 and green as 255 * 256 = 65280, so Command2(0) sets the second number
    // of the map's last row and Command2(1) the first.
    m_dialogs.expectColour(QColor(255, 0, 0));
    click("Command2(0)");
    m_dialogs.expectColour(QColor(0, 255, 0));
    click("Command2(1)");
    click("Command7");

    const auto map = m_user / "built.map";
    m_dialogs.expectSaveFile(QString::fromStdString(map.string()));
    click("Command3");
    const std::string id = structure().mapFileUniqueID();
    ASSERT_EQ(id.size(), 10u);
    EXPECT_EQ(TempFolder::read(map), handWrittenMap(id));

    const auto built = loadAndGenerate(map);
    m_user.write("built.map", handWrittenMap(id));
    const auto written = loadAndGenerate(map);
    // Two empty results would compare equal as well, so the main files are first required to
    // exist.
    for (const char* name :
         {"MenuMainCode.txt", "MenuGeneralSectionCode.txt", "MenuFormLoadCode.txt", "MenuPicturesComment.txt"})
        EXPECT_EQ(built.count(name), 1u) << name;
    EXPECT_EQ(built, written);
}

} // namespace
} // namespace mz::test
