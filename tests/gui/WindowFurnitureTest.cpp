// The main window with its real furniture: the own system menu wired through the window's hooks, the
// closing effects on the screen (counted), the notification area stood in for.
#include "shell/CoverWindowPlayer.h"
#include "shell/MainWindow.h"
#include "shell/OwnSystemMenu.h"
#include "shell/StartUp.h"
#include "shell/TrayIcon.h"
#include "tests/support/FakeTrayBackend.h"
#include "tests/support/ItemRows.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPopupMenuService.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WidgetTest.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace mz::test {
namespace {

/// The closing effects as the program plays them, each play recorded.
class CountingPlayer final : public ClosingEffectPlayer {
public:
    // An effect is recorded just when the real player answers true, so a play that it turned down
    // leaves m_played as it was. The answer goes back to the caller unchanged.
    bool PlayClosingEffect(QWidget& form, const ClosingEffect& effect) override {
        const bool played = m_real.PlayClosingEffect(form, effect);
        if (played)
            m_played.push_back(effect);
        return played;
    }
    // This overload has no answer to go by, so its effect is recorded after each call, in the same
    // list as those of the other overload.
    void PlayClosingEffect(const QRect& lastRectangle, const ClosingEffect& effect) override {
        m_real.PlayClosingEffect(lastRectangle, effect);
        m_played.push_back(effect);
    }

    std::vector<ClosingEffect> m_played;

private:
    CoverWindowPlayer m_real{[] { return 0.0; }};
};

/// A menu as one line: id, caption or "separator", then bold, picture, grayed and the submenu in braces.
std::string describe(const PopupMenu& menu) {
    std::string text;
    for (const PopupMenuItem& item : menu.items) {
        if (!text.empty())
            text += "; ";
        text += std::to_string(item.id) + (item.separator ? " separator" : " \"" + item.caption.toStdString() + "\"");
        if (item.isDefault)
            text += " bold";
        if (!item.picture.isNull())
            text += " picture";
        if (item.availability == ItemAvailability::Grayed)
            text += " grayed";
        // Submenus go through the same function, so nesting shows as braces within braces: item
        // 1004 holding item 1001 becomes 1004 "Credit to A. Person" bold {1001 "Open the link"
        // bold}.
        if (item.submenu)
            text += " {" + describe(*item.submenu) + "}";
    }
    return text;
}

// The captions inside the braces of 1005 come from the settings file that SetUp writes, so a
// change there has to be repeated here. The comparison is by exact text, with the order and
// spacing that describe() produces.
constexpr const char* kOwnMenu =
    "1009 \"Zindle to Sys Tray\" bold picture; 1008 \"Zindle minimize\" bold picture; 1007 \"Zindle close\" bold "
    "picture; 1006 separator bold; 1005 \"Thanks and links:\" bold picture {1004 \"Credit to A. Person\" bold "
    "{1001 \"Open the link\" bold}; 1003 \"Credit to The Team\" bold {1000 \"Open the link\" bold}; 1002 \"Write "
    "to a@example.org\" bold}";
// Restore is grayed because this is the menu of a window neither maximised nor minimised.
// TheStandardEntriesActOnTheWindow spells out the maximised form, where the gray moves to
// Maximize.
constexpr const char* kStandardMenu =
    "61728 \"&Restore\" grayed; 61472 \"Mi&nimize\"; 61488 \"Ma&ximize\"; 0 separator; 61536 \"&Close\"";

// Each test gets a fresh window on temporary folders, with its dialogs and popup menus answered by
// script. An answer has to be announced before the action that asks for it, because the click runs
// the command before the next line of the test is reached.
class WindowFurnitureTest : public WidgetTest {
protected:
    void SetUp() override {
        for (const char* name : {"Zindle.hlp", "InetAdress.txt"})
            std::filesystem::copy_file(std::filesystem::path(MZ_SOURCE_DIR) / "data" / name, m_app / name);
        // This has to be on disk before ThanksAndLinks::read below; the captions and link
        // addresses that the tests compare come from here.
        m_app.write(kThanksAndLinksFile, "PersonCredit=Credit to A. Person\r\n"
                                         "TeamCredit=Credit to The Team\r\n"
                                         "Email=Write to a@example.org\r\n"
                                         "LinkCaption=Open the link\r\n"
                                         "PersonLink=https://person.example.org/\r\n"
                                         "TeamLink=https://team.example.org/\r\n");
        m_menu = std::make_unique<OwnSystemMenu>(ThanksAndLinks::read(m_app / kThanksAndLinksFile), m_tray, m_effects);
        MainWindowServices services;
        services.appFolder = m_app.path();
        services.dialogs = &m_dialogs;
        services.popupMenus = &m_popups;
        // m_openSucceeds is read at the moment of the call, so a test can make opening fail after
        // the window is up. The address is recorded either way.
        services.openAddress = [this](const QUrl& address) {
            m_opened.push_back(address);
            return m_openSucceeds;
        };
        services.hooks = furnitureHooks(*m_menu, m_effects);
        m_form = StartUp(withDesktopDefaults(std::move(services)), std::chrono::milliseconds(0));
        m_menu->attach(*m_form);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void TearDown() override {
        // A structure left modified makes closing ask about unsaved changes, so the Discard is
        // announced first. A window that the test has already closed needs neither step.
        if (m_form && m_form->isVisible()) {
            if (m_form->structureModel().structure().isModified())
                m_dialogs.expectSaveDiscardCancel(SaveChoice::Discard);
            m_form->close();
        }
        m_form.reset();
        WidgetTest::TearDown();
    }

    MainWindow& form() { return *m_form; }
    void activate() {
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(m_form.get(), &activation);
    }
    /// Opens the window menu from its button and chooses `answer` (0: none); the menu it showed.
    PopupMenu openAndChoose(int answer) {
        m_popups.expectTrack(answer);
        QTest::mouseClick(&form().systemMenuButton(), Qt::LeftButton);
        EXPECT_TRUE(m_popups.allAnswered()) << "the window menu did not open";
        // If no menu was ever shown, an empty one is returned, so that the caller's comparison
        // fails instead of back() being called on an empty list.
        return m_popups.shown().empty() ? PopupMenu() : m_popups.shown().back().menu;
    }
    void loadDemoMap() {
        const auto map = m_user / "demo.map";
        std::filesystem::copy_file(std::filesystem::path(MZ_SOURCE_DIR) / "examples" / "demo.map", map);
        m_dialogs.expectOpenFile(QString::fromStdString(map.string()));
        QTest::mouseClick(form().findChild<QPushButton*>("Command4"), Qt::LeftButton);
        ASSERT_FALSE(rows().empty());
    }
    std::vector<StructureRow> rows() { return codesOf(form().structureModel().structure().rows()); }
    /// Runs the program's event loop, doing `action` in it; true when the program ended by itself.
    bool endsTheProgram(const std::function<void()>& action) {
        // The zero timer fires once exec() below is running, so `action` works inside the loop and
        // an exit that it causes has a loop to end. If nothing ends the loop within 10000 ms, the
        // second timer ends it with code 1, and the result is false instead of a test that hangs.
        QTimer::singleShot(0, m_form.get(), action);
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        giveUp.start(10000);
        return QApplication::exec() == 0;
    }
    std::vector<ClosingEffect>& played() { return m_effects.m_played; }

    // Members are destroyed from the bottom up: the window first, then the menu, then the effects
    // and the tray icon that the menu was built with, and the tray's backend after the tray icon.
    // Keep that order when adding members.
    TempFolder m_app;
    TempFolder m_user;
    ScriptedDialogs m_dialogs;
    ScriptedPopupMenuService m_popups;
    FakeTrayBackend m_trayBackend;
    TrayIcon m_tray{m_trayBackend};
    CountingPlayer m_effects;
    std::unique_ptr<OwnSystemMenu> m_menu;
    std::vector<QUrl> m_opened;
    bool m_openSucceeds = true;
    std::unique_ptr<MainWindow> m_form;
};

TEST_F(WindowFurnitureTest, EveryActivationPutsExactlyTheFiveOwnEntriesInPlaceOfTheStandardOnes) {
    m_menu->SysMenuRestoreDefault(form()); // as before the first activation
    EXPECT_EQ(describe(openAndChoose(0)), kStandardMenu);
    const QToolButton& button = form().systemMenuButton();
    // The menu hangs from the button's lower left corner: the point (0, height) in the button's
    // own coordinates, turned into screen coordinates.
    EXPECT_EQ(m_popups.shown().back().globalPoint, button.mapToGlobal(QPoint(0, button.height())));
    EXPECT_EQ(m_popups.shown().back().alignment, TrackAlignment::Left);

    activate();
    const PopupMenu own = openAndChoose(0);
    EXPECT_EQ(describe(own), kOwnMenu);
    const std::pair<int, int> pictures[] = {{1009, 0}, {1008, 1}, {1007, 2}, {1005, 3}};
    for (const auto& [id, index] : pictures) {
        SCOPED_TRACE(id);
        const auto item = std::find_if(own.items.begin(), own.items.end(), [id](const auto& i) { return i.id == id; });
        ASSERT_NE(item, own.items.end());
        const QImage held = form().heldPicture(QString("MenuPicBoxSys0831066(%1)").arg(index)).toImage();
        EXPECT_EQ(item->picture.toImage(), held);
        EXPECT_EQ(item->checkedPicture.toImage(), held) << "checked and unchecked alike";
    }

    // Coming back to the window, again and again, and Alt+Space: still the five.
    activate();
    activate();
    // After the events sent by hand, this asks the window system itself for the activation. The
    // wait makes sure that the window is the active one before Alt+Space is pressed.
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    m_popups.expectTrack(0);
    QTest::keyClick(m_form.get(), Qt::Key_Space, Qt::AltModifier);
    ASSERT_TRUE(m_popups.allAnswered()) << "Alt+Space did not open the window menu";
    EXPECT_EQ(describe(m_popups.shown().back().menu), kOwnMenu);
    // Top-level items alone count here: 1009, 1008, 1007, the separator 1006 and 1005. The entries
    // nested under 1005 are not in this number.
    EXPECT_EQ(m_menu->systemMenu().items.size(), 5u);
}

TEST_F(WindowFurnitureTest, TheStandardEntriesActOnTheWindow) {
    m_menu->SysMenuRestoreDefault(form());
    openAndChoose(OwnSystemMenu::MaximizeId);
    EXPECT_TRUE(form().isMaximized());
    // The menu is described as it was when it opened, before the choice acted: it still shows the
    // maximised state, with Restore available, while the window is back to normal on the next
    // line.
    EXPECT_EQ(describe(openAndChoose(OwnSystemMenu::RestoreId)),
              "61728 \"&Restore\"; 61472 \"Mi&nimize\"; 61488 \"Ma&ximize\" grayed; 0 separator; 61536 \"&Close\"");
    EXPECT_FALSE(form().isMaximized());
    openAndChoose(OwnSystemMenu::StandardMinimizeId);
    EXPECT_TRUE(form().isMinimized());
    form().showNormal();
    openAndChoose(OwnSystemMenu::StandardCloseId);
    EXPECT_FALSE(form().isVisible());
    // One effect in the whole test, so maximising, restoring and the standard minimising played
    // none, unlike Zindle minimize, which plays its own.
    EXPECT_EQ(played(), std::vector{ClosingEffect::numbered(2)});
}

TEST_F(WindowFurnitureTest, TheLinkEntriesOpenTheirAddressesAndTheEmailEntryDoesNothing) {
    activate();
    const struct {
        int id;
        const char* opened; ///< nullptr: nothing
    } cases[] = {{1000, "https://team.example.org/"}, {1001, "https://person.example.org/"}, {1002, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        m_opened.clear();
        openAndChoose(c.id);
        if (c.opened) {
            ASSERT_EQ(m_opened.size(), 1u);
            EXPECT_EQ(m_opened.front().toString(), c.opened);
        } else {
            EXPECT_TRUE(m_opened.empty());
        }
        EXPECT_TRUE(form().isVisible());
    }
    EXPECT_TRUE(m_dialogs.calls().empty());
    EXPECT_TRUE(played().empty());

    m_openSucceeds = false;
    m_dialogs.expectMessage();
    openAndChoose(1000);
    EXPECT_EQ(m_dialogs.messages().back(), "The address \"https://team.example.org/\" could not be opened.");
}

TEST_F(WindowFurnitureTest, ALinkAddressOfAnotherKindIsNotOpenedAndTheMessageNamesTheSettingsFile) {
    ThanksAndLinks settings = ThanksAndLinks::defaults();
    settings.personLink = "file:///etc/passwd";
    settings.teamLink = "xterm -e sh";
    // A second menu with settings made in memory, put into the same window. systemCommand is then
    // called directly, so no popup has to be announced.
    OwnSystemMenu menu(settings, m_tray, m_effects);
    menu.SysMenuModify(form());
    for (const int id : {1001, 1000}) {
        SCOPED_TRACE(id);
        m_dialogs.expectMessage();
        menu.systemCommand(id);
        const QString text = m_dialogs.messages().back();
        EXPECT_TRUE(text.contains(id == 1001 ? "file:///etc/passwd" : "xterm -e sh")) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromStdString((m_app / kThanksAndLinksFile).string())))
            << text.toStdString();
    }
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(WindowFurnitureTest, ToSysTrayHidesTheWindowBehindOneIconUntilALeftPressOnIt) {
    loadDemoMap();
    const std::vector<StructureRow> before = rows();
    // The second round shows that coming back leaves the window ready to be hidden again.
    // m_showCalls adds up over the rounds: 1 after the first, 2 after the second.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        activate();
        openAndChoose(1009);
        EXPECT_FALSE(form().isVisible());
        EXPECT_TRUE(m_trayBackend.m_iconShown);
        EXPECT_EQ(m_trayBackend.m_showCalls, round) << "one icon each time";
        EXPECT_EQ(m_trayBackend.m_iconImage, form().heldPicture("SysTrayPic").toImage());
        for (const auto ignored : {QSystemTrayIcon::Context, QSystemTrayIcon::DoubleClick, QSystemTrayIcon::MiddleClick,
                                   QSystemTrayIcon::Unknown}) {
            m_trayBackend.activate(ignored);
            EXPECT_FALSE(form().isVisible()) << ignored;
            EXPECT_TRUE(m_trayBackend.m_iconShown) << ignored;
        }
        // Trigger is what Qt reports for a plain click on the icon; the four reasons tried above
        // must leave both window and icon as they were.
        m_trayBackend.activate(QSystemTrayIcon::Trigger);
        EXPECT_TRUE(form().isVisible());
        EXPECT_FALSE(m_trayBackend.m_iconShown);
        EXPECT_EQ(rows(), before);
    }
    EXPECT_EQ(m_dialogs.calls().size(), 1u) << "only the load's file dialog";
}

TEST_F(WindowFurnitureTest, WithoutANotificationAreaTheWindowStaysAndSaysSo) {
    // Set before the entry is chosen, so the command finds no notification area. It must then keep
    // the window visible, show no icon and explain itself in a message.
    m_trayBackend.m_available = false;
    activate();
    m_dialogs.expectMessage();
    openAndChoose(1009);
    EXPECT_TRUE(form().isVisible());
    EXPECT_FALSE(m_trayBackend.m_iconShown);
    EXPECT_TRUE(m_dialogs.messages().back().contains("notification area"));
}

TEST_F(WindowFurnitureTest, ZindleMinimizeLeavesTheWindowMinimisedAndRestorableWithItsStructure) {
    loadDemoMap();
    const std::vector<StructureRow> before = rows();
    activate();
    openAndChoose(1008);
    EXPECT_EQ(played(), std::vector{ClosingEffect::minimise()});
    // Qt counts a minimised window as visible, so the two checks together tell this state from the
    // hidden one that the tray entry produces.
    EXPECT_TRUE(form().isVisible());
    EXPECT_TRUE(form().isMinimized());
    EXPECT_EQ(rows(), before);
    form().showNormal();
    EXPECT_FALSE(form().isMinimized());
}

TEST_F(WindowFurnitureTest, ExitPlaysTheClosingEffectOnceAndEndsTheProgram) {
    activate();
    // The click happens inside a running event loop, since the test is about the loop ending with
    // code 0 and not just about the window going away.
    EXPECT_TRUE(
        endsTheProgram([this] { QTest::mouseClick(form().findChild<QPushButton*>("Command11"), Qt::LeftButton); }));
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(played(), std::vector{ClosingEffect::numbered(2)});
    EXPECT_FALSE(m_menu->ownEntriesInstalled()) << "the standard menu is back at closing";
}

TEST_F(WindowFurnitureTest, ZindleClosePlaysTheEffectOnceAndEndsTheProgramUnlessTheUserKeepsTheWindow) {
    activate();
    form().structureModel().appendStructureRow(newItem("Unsaved"));
    m_dialogs.expectSaveDiscardCancel(SaveChoice::Cancel);
    openAndChoose(1007);
    EXPECT_TRUE(form().isVisible());
    EXPECT_TRUE(played().empty());

    m_dialogs.expectSaveDiscardCancel(SaveChoice::Discard);
    EXPECT_TRUE(endsTheProgram([this] { openAndChoose(1007); }));
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(played(), std::vector{ClosingEffect::numbered(2)}) << "not again at the end of the program";
}

TEST_F(WindowFurnitureTest, AfterKeepingTheWindowFromZindleCloseExitStillPlaysTheEffect) {
    activate();
    form().structureModel().appendStructureRow(newItem("Unsaved"));
    m_dialogs.expectSaveDiscardCancel(SaveChoice::Cancel);
    openAndChoose(1007);
    m_dialogs.expectSaveDiscardCancel(SaveChoice::Discard);
    QTest::mouseClick(form().findChild<QPushButton*>("Command11"), Qt::LeftButton);
    EXPECT_FALSE(form().isVisible());
    // One effect from two attempts: the cancelled one neither played an effect nor kept the later
    // Exit from playing it.
    EXPECT_EQ(played(), std::vector{ClosingEffect::numbered(2)});
}

} // namespace
} // namespace mz::test
