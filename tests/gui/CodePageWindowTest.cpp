/*
 * Checks that the main window shows and stores text in a chosen code page, and that the page and
 * the code target are remembered between starts. The fixture replaces the window through
 * restart(), which keeps the settings in one INI file of the test, so a second window finds what
 * the first one saved. The structure holds bytes and the views decode them: a test therefore
 * writes bytes in page 949, switches the page and compares each view with the same bytes read
 * through the new page. Menu choices and dialog answers are queued before the click that asks for
 * them.
 */
#include "core/MapFile.h"
#include "core/OutputFiles.h"
#include "core/WorkDatabase.h"
#include "editor/CodePageText.h"
#include "editor/EditingMenu.h"
#include "editor/LintPanel.h"
#include "editor/StructureEditor.h"
#include "editor/UndoHistory.h"
#include "shell/GeneratorController.h"
#include "shell/RememberedCodePage.h"
#include "shell/StartUp.h"
#include "tests/formimport/FixtureTable.h"
#include "tests/gui/EditorWindowTest.h"

#include <QListWidget>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace mz::test {
namespace {

// A Korean VB6 form in code page 949: top-level menus "파일관리(&1)", "자료관리(&2)" and "도움말".
constexpr const char* kKoreanForm = "Korean.frm";

// Throws on an unknown number instead of returning null, so callers can use the result as a
// reference and a wrong number ends the test with its reason.
const CodePage& page(int number) {
    const CodePage* found = CodePage::byName(std::to_string(number));
    if (!found)
        throw std::runtime_error("no code page " + std::to_string(number));
    return *found;
}

// Gives the expected bytes for a UTF-8 literal. The result is dereferenced unchecked, so every
// character of the literal must exist in the page.
std::string bytesIn(int number, const char* utf8) {
    return *page(number).fromUtf8(utf8);
}

/// The main window with the user's settings in a file of the test's own, started again as the
/// program would start with or without `--codepage`.
class CodePageWindowTest : public EditorWindowTest {
protected:
    // The base set-up has to come first, since restart() uses its folder, dialogs and menus.
    void SetUp() override {
        EditorWindowTest::SetUp();
        restart();
    }

    // A null page stands for a start without the option, in which the remembered page counts.
    void restart(const CodePage* runPage = nullptr) {
        if (m_form && m_form->isVisible()) {
            // Closing a window with unsaved changes asks a question. The answer is queued only if
            // it will be asked, and discarding lets the close go through.
            if (structure().isModified())
                m_dialogs.expectSaveDiscardCancel(SaveChoice::Discard);
            m_form->close();
        }
        MainWindowServices services;
        services.appFolder = m_app.path();
        services.dialogs = &m_dialogs;
        services.popupMenus = &m_popups;
        services.openAddress = [](const QUrl&) { return false; };
        // Each call makes a new object on the same file, so choices outlive the window and stay
        // out of the user's own settings.
        services.openSettings = [this] { return std::make_unique<QSettings>(settingsFile(), QSettings::IniFormat); };
        services.codePage = runPage;
        m_form = StartUp(withDesktopDefaults(std::move(services)), std::chrono::milliseconds(0));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    }

    QString settingsFile() const { return QString::fromStdString((m_settings / "MenuZindle.ini").string()); }
    // Reads the settings file and not the window, so a test can tell the remembered page from the
    // one in use.
    QString rememberedName() const {
        return QSettings(settingsFile(), QSettings::IniFormat).value(RememberedCodePage::kSettingsKey).toString();
    }
    const CodePage& windowPage() { return form().structureModel().codePage(); }
    bool undoEnabled() { return form().structureEditor().history().undoAction().isEnabled(); }

    /// Chooses the page from the code-page button's menu.
    void choosePage(int number) {
        // The menu entries carry the page number as their id, so the number can be queued directly
        // as the choice.
        m_popups.expectTrack(number);
        click("CodePageButton");
    }
    // Asks the model for the column that the list displays, which gives the decoded text a user
    // sees and not the stored bytes.
    QString list1Text(int row) {
        const QAbstractItemModel& model = *list(0).model();
        return model.data(model.index(row, list(0).modelColumn())).toString();
    }
    void chooseImportEntry(int row) { chooseEntry(child<QListWidget>("List6"), row); }

    // Belongs to the fixture and not to the window, so the settings file survives each restart
    // within a test.
    TempFolder m_settings;
};

// Follows Korean text all the way: from a form file to the import list, the rows, the generated
// code on disk, and a caption typed by hand.
TEST_F(CodePageWindowTest, AKoreanFormImportedUnder949ShowsItsCaptionsAndTypedKoreanIsStoredAsItsBytes) {
    choosePage(949);
    const PopupMenu& offered = lastMenu().menu;
    ASSERT_EQ(offered.items.size(), CodePage::supported().size());
    EXPECT_EQ(checkedIds(offered), std::set<int>{1252}) << "the page the window was in is checked";
    EXPECT_EQ(button("CodePageButton").text(), "windows-949");
    EXPECT_EQ(windowPage().number(), 949);

    const auto formFile = m_user / kKoreanForm;
    std::filesystem::copy_file(ownFormsFolder() / kKoreanForm, formFile);
    m_dialogs.expectOpenFile(QString::fromStdString(formFile.string()));
    click("Command14");
    QListWidget& list6 = child<QListWidget>("List6");
    ASSERT_GE(list6.count(), 3);
    EXPECT_EQ(list6.item(1)->text(), QString::fromUtf8("파일관리(&1)"));
    EXPECT_EQ(list6.item(2)->text(), QString::fromUtf8("자료관리(&2)"));
    // The entry's data holds the name without the access key part "(&1)" that its visible text
    // carries.
    EXPECT_EQ(list6.item(1)->data(Qt::UserRole).toString(), QString::fromUtf8("파일관리"));

    // The found menus follow a change of page while the panel waits for a choice.
    choosePage(1251);
    // The expected text is worked out by reading the Korean bytes through the Cyrillic page, since
    // the list must decode its bytes again and not convert the characters.
    EXPECT_EQ(list6.item(1)->text(), fromCodePage(bytesIn(949, "파일관리(&1)"), page(1251)));
    choosePage(949);
    EXPECT_EQ(list6.item(1)->text(), QString::fromUtf8("파일관리(&1)"));

    m_dialogs.expectMessage();
    chooseImportEntry(1);
    ASSERT_GE(structure().rowCount(), 3);
    EXPECT_EQ(structure().row(0).indentedCaption, bytesIn(949, "새  파  일"));
    EXPECT_EQ(list1Text(0), QString::fromUtf8("새  파  일"));
    EXPECT_EQ(list1Text(1), QString::fromUtf8("열      기"));
    EXPECT_EQ(child<QListWidget>("List7").item(0)->text(), QString::fromUtf8("Private Sub 새파일_Click()"));
    EXPECT_TRUE(fromCodePage(TempFolder::read(m_app / kVBMenuSuckedCodeFile), page(949))
                    .contains(QString::fromUtf8("Private Sub 새파일_Click()")));

    const int rows = structure().rowCount();
    m_dialogs.expectInput(QString::fromUtf8("파일 열기"));
    chooseFromEditingMenu(0, kAddItemId);
    ASSERT_EQ(structure().rowCount(), rows + 1);
    // Each Korean syllable takes two bytes in this page, so the four syllables and the space make
    // nine bytes.
    EXPECT_EQ(structure().row(rows).indentedCaption, "\xC6\xC4\xC0\xCF \xBF\xAD\xB1\xE2");
    EXPECT_EQ(list1Text(rows), QString::fromUtf8("파일 열기"));

    m_dialogs.expectInput(QString::fromUtf8("파일😀"));
    m_dialogs.expectMessage();
    m_dialogs.expectInput("");
    // Uses up the three answers queued above: the emoji, the refusal message, and the empty answer
    // that ends the second question.
    chooseFromEditingMenu(0, kAddItemId);
    EXPECT_EQ(structure().rowCount(), rows + 1) << "a character outside the page is refused";
    const QString refusal = m_dialogs.messages().back();
    EXPECT_TRUE(refusal.contains("U+1F600") && refusal.contains("Windows-949 code page")) << refusal.toStdString();
}

TEST_F(CodePageWindowTest, SwitchingThePageShowsTheSameBytesAnewAndChangesNothing) {
    // Two items of one menu sharing the access key O, so that the lint panel quotes their captions.
    MenuStructure korean;
    // Four dashes put a row one level below the first, which makes both rows items of the same
    // menu.
    korean.setRows(itemsOf({newItemRow(bytesIn(949, "파일")), newItemRow(bytesIn(949, "----열기(&O)")),
                            newItemRow(bytesIn(949, "----옵션(&O)"))}));
    const auto map = m_user / "자료.map";
    ASSERT_TRUE(SaveStructure(korean, map, map.string()));
    choosePage(949);
    load(map);
    EXPECT_TRUE(form().windowTitle().startsWith(QString::fromUtf8("(자료.map), MapFileUniqueID= ")))
        << form().windowTitle().toStdString();
    m_dialogs.expectMessage();
    click("Command10");
    EXPECT_TRUE(outputText().contains(QString::fromUtf8("열기(&O)"))) << outputText().toStdString();
    const QString clipboard = clipboardText();
    EXPECT_TRUE(clipboard.contains(QString::fromUtf8("열기(&O)")));
    LintPanel& lint = form().lintPanel();
    // Findings do not have to be there as soon as the map is loaded, so the test waits for them
    // before reading the first one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lint.findings().empty(); }));
    EXPECT_NE(lint.findings().front().message.find("옵션(&O)"), std::string::npos) << lint.findings().front().message;
    // The queued 0 closes the menu without a choice; what matters is the captions it was given.
    m_popups.expectTrack(0);
    QTest::keyClick(&form(), Qt::Key_F5);
    ASSERT_FALSE(lastMenu().menu.items.empty());
    EXPECT_EQ(lastMenu().menu.items.front().caption, QString::fromUtf8("파일"));

    // Everything that must survive the switch is copied here, before the page changes.
    const std::vector<StructureRow> rowsBefore = codesOf(structure().rows());
    const BehaviourSettings settingsBefore = structure().settings();
    const bool undoBefore = undoEnabled();
    const std::string shownBytes = TempFolder::read(m_app / kMainCodeFile);
    const QString titleBytesShown = form().windowTitle();

    // Created after the load, so it counts only the signals of the page change: a single one that
    // covers rows 0 to 2.
    QSignalSpy viewsHear(&form().structureModel(), &QAbstractItemModel::dataChanged);
    choosePage(1251);
    const CodePage& cyrillic = page(1251);
    ASSERT_EQ(viewsHear.count(), 1);
    EXPECT_EQ(viewsHear.front().at(0).toModelIndex().row(), 0);
    EXPECT_EQ(viewsHear.front().at(1).toModelIndex().row(), 2);
    EXPECT_EQ(codesOf(structure().rows()), rowsBefore) << "the bytes held stay as they are";
    EXPECT_EQ(structure().settings(), settingsBefore);
    EXPECT_FALSE(structure().isModified());
    EXPECT_EQ(undoEnabled(), undoBefore) << "a page change is no step to undo";
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(list1Text(row), fromCodePage(rowsBefore[static_cast<std::size_t>(row)].IndentedCaption, cyrillic));
        // Without this second check, the test would also pass if both pages happened to show the
        // bytes alike.
        EXPECT_NE(list1Text(row), fromCodePage(rowsBefore[static_cast<std::size_t>(row)].IndentedCaption, page(949)));
    }
    // The generated file ends its lines with a carriage return and a line feed, while the text
    // widget gives back line feeds only.
    EXPECT_EQ(outputText(), fromCodePage(shownBytes, cyrillic).replace("\r\n", "\n"));
    EXPECT_EQ(clipboardText(), clipboard) << "the clipboard keeps what it was given";
    const QString title = form().windowTitle();
    EXPECT_NE(title, titleBytesShown);
    // The two titles look different, but each one turned back into bytes through its own page
    // gives the same bytes.
    EXPECT_EQ(toCodePage(title, cyrillic), toCodePage(titleBytesShown, page(949)));
    // Waits for the new wording and not just for findings, because the old ones may still be
    // listed right after the switch.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !lint.findings().empty() &&
               lint.findings().front().message.find(cyrillic.toUtf8(bytesIn(949, "옵션"))) != std::string::npos;
    })) << "the lint panel quotes the captions in the new page";
    m_popups.expectTrack(0);
    QTest::keyClick(&form(), Qt::Key_F5);
    EXPECT_EQ(lastMenu().menu.items.front().caption, fromCodePage(rowsBefore[0].IndentedCaption, cyrillic));
}

TEST_F(CodePageWindowTest, AGeneratorRefusalQuotesTheRowInThePage) {
    MenuStructure jumping;
    // Eight dashes jump from the top level straight to the second level below it, with no row in
    // between. The generator refuses that, and its message must quote the row readably.
    jumping.setRows(itemsOf({newItemRow(bytesIn(949, "파일")), newItemRow(bytesIn(949, "--------열기"))}));
    const auto map = m_user / "jumping.map";
    ASSERT_TRUE(SaveStructure(jumping, map, map.string()));
    choosePage(949);
    load(map);
    m_dialogs.expectMessage();
    click("Command10");
    const QString refusal = m_dialogs.messages().back();
    EXPECT_TRUE(refusal.startsWith("The structure cannot be generated:")) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QString::fromUtf8("--------열기"))) << refusal.toStdString();
}

TEST_F(CodePageWindowTest, FavouriteNamesAreTypedAndListedInThePage) {
    choosePage(949);
    chooseFromEditingMenu(-1, kMenuBehaviourId);
    // Favourites are of user colours.
    QRadioButton& userColours = child<QRadioButton>("Option1(1)");
    QTest::mouseClick(&userColours, Qt::LeftButton, {}, QPoint(6, userColours.height() / 2));
    m_dialogs.expectInput(QString::fromUtf8("파랑"));
    click("Command2(2)");
    auto database = WorkDatabase::open(m_app.path());
    ASSERT_TRUE(database);
    const auto stored = database->favourites();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u);
    // The database holds the name as bytes of the page it was typed in. That is why the list can
    // be compared below with the same bytes read through page 1251.
    EXPECT_EQ(stored->front().Name, bytesIn(949, "파랑"));
    QListWidget& list5 = child<QListWidget>("List5");
    ASSERT_EQ(list5.count(), 1);
    EXPECT_EQ(list5.item(0)->text(), QString::fromUtf8("파랑"));

    choosePage(1251);
    EXPECT_EQ(list5.item(0)->text(), fromCodePage(stored->front().Name, page(1251)));
}

// Each restart() is one start of the program on the same settings file, so the order of starts
// matters.
TEST_F(CodePageWindowTest, TheChosenPageIsRememberedAndTheRunsPageOverridesItForTheRunOnly) {
    EXPECT_EQ(windowPage().number(), 1252) << "nothing chosen yet";
    EXPECT_EQ(button("CodePageButton").text(), "windows-1252");
    choosePage(949);
    EXPECT_EQ(rememberedName(), "windows-949");

    restart();
    EXPECT_EQ(windowPage().number(), 949);
    EXPECT_EQ(button("CodePageButton").text(), "windows-949");
    m_popups.expectTrack(0);
    click("CodePageButton");
    EXPECT_EQ(checkedIds(lastMenu().menu), std::set<int>{949});
    EXPECT_EQ(windowPage().number(), 949) << "closing the menu without a choice changes nothing";

    // The page given for the run wins over the remembered 949, but must not be written to the
    // settings; the next plain start has to return to 949.
    restart(&page(1251));
    EXPECT_EQ(windowPage().number(), 1251);
    EXPECT_EQ(button("CodePageButton").text(), "windows-1251");
    EXPECT_EQ(rememberedName(), "windows-949") << "the run's page is not the user's choice";
    restart();
    EXPECT_EQ(windowPage().number(), 949);

    // A name that this program does not know (a hand edit) starts the window in windows-1252.
    QSettings(settingsFile(), QSettings::IniFormat).setValue(RememberedCodePage::kSettingsKey, "windows-1257");
    // The temporary settings object above is destroyed at the end of its statement and writes its
    // value out, so this start reads the changed name.
    restart();
    EXPECT_EQ(windowPage().number(), 1252);
}

// The target button under the code-page button: the choice is kept in the settings, and every generator
// of the window (the popup code, the system menu module, the declarations) writes for it.
TEST_F(CodePageWindowTest, TheChosenTargetIsRememberedAndEveryGeneratorWritesForIt) {
    EXPECT_EQ(button("CodeTargetButton").text(), "VB6") << "nothing chosen yet";
    // The entries' ids count from 1, so 2 picks the second entry, items[1].
    m_popups.expectTrack(2);
    click("CodeTargetButton");
    const PopupMenu& offered = lastMenu().menu;
    ASSERT_EQ(offered.items.size(), 2U);
    EXPECT_EQ(offered.items[1].caption, "VBA7 / twinBASIC (32 and 64 bit)");
    // The menu was built before the choice took effect, so the old target, VB6 with id 1, is still
    // the checked one.
    EXPECT_EQ(checkedIds(offered), std::set<int>{1});
    EXPECT_EQ(button("CodeTargetButton").text(), "VBA7");
    EXPECT_EQ(QSettings(settingsFile(), QSettings::IniFormat).value(GeneratorController::kTargetSettingsKey), "vba7");

    restart();
    EXPECT_EQ(button("CodeTargetButton").text(), "VBA7");
    load(demoMapCopy());
    const QString targetLine = u"'Target: VBA7 / twinBASIC (32 and 64 bit)\r\n"_s;
    m_dialogs.expectMessage();
    click("Command10");
    EXPECT_TRUE(appFileText(kMainCodeFile).contains(targetLine));
    EXPECT_TRUE(appFileText(kMainCodeFile).contains(u"Dim hPopupMenu1 As LongPtr\r\n"_s));
    // This button opens a menu before it generates, so a menu choice is queued as well as the
    // closing message.
    m_popups.expectTrack(1002);
    m_dialogs.expectMessage();
    click("Command19");
    EXPECT_TRUE(appFileText(kMainCodeFile).contains(u"pOldProc = SetWindowLongPtr(hwnd, GWL_WNDPROC, AddressOf"_s));
    m_dialogs.expectMessage();
    click("Command1");
    EXPECT_TRUE(appFileText(kPrivateDeclaresFile).contains(targetLine));
    EXPECT_TRUE(appFileText(kPrivateDeclaresFile).contains(u"Private Declare PtrSafe Function CreatePopupMenu"_s));

    // Goes back to VB6 in the same window and generates again, so the file has to be written anew
    // without the traces of the other target.
    m_popups.expectTrack(1);
    click("CodeTargetButton");
    m_dialogs.expectMessage();
    click("Command10");
    EXPECT_FALSE(appFileText(kMainCodeFile).contains(u"'Target:"_s)) << "VB6 headers stay as they were";
    // The line end belongs to the search text: without it, "As Long" would also match "As
    // LongPtr".
    EXPECT_TRUE(appFileText(kMainCodeFile).contains(u"Dim hPopupMenu1 As Long\r\n"_s));

    // A name no target has (a hand edit) starts the window with VB6.
    QSettings(settingsFile(), QSettings::IniFormat).setValue(GeneratorController::kTargetSettingsKey, "vba8");
    restart();
    EXPECT_EQ(button("CodeTargetButton").text(), "VB6");
}

} // namespace
} // namespace mz::test
