/*
 * Drives the editor window through a table of failures (a damaged, locked or read-only database, a
 * folder without rights, a full disk, unreadable or malformed files, oversized structures) and
 * checks what each one leaves behind. A case pairs a prepare step with an act step. The single
 * test runs them in turn on one fixture, taking snapshots of the window and both folders between
 * the two steps and again after the act. The act queues the answers to the dialogs before it
 * clicks, because the scripted dialogs must already hold them when the window asks. Restrictions
 * made by a case live in fixture members, and the test lifts them before it looks at the files
 * again.
 */
#include "core/MapFile.h"
#include "core/OutputFiles.h"
#include "core/StructureValidator.h"
#include "core/WorkDatabase.h"
#include "editor/EditingMenu.h"
#include "shell/HelpWindow.h"
#include "shell/VoteAddress.h"
#include "tests/faults/FaultSupport.h"
#include "tests/gui/EditorWindowTest.h"

#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>
#include <set>
#include <unistd.h>

namespace mz::test {
namespace {
namespace fs = std::filesystem;

/// Takes away, for the length of the scope, rights on the paths given: the read-only paths lose the
/// right to be written, the unreadable ones every right. As root, whom permissions do not hold back,
/// the process acts as the user nobody meanwhile, for whom root's files are read-only, and the paths
/// given as writable are opened to everyone. At the end every path touched gets its own rights back,
/// so that the test then reads the files as the user it runs as.
class WithoutRights {
public:
    // The rights are changed first and the process becomes nobody last, since nobody could not
    // change the rights of root's files. The order of the three loops also matters: a path inside
    // a folder is changed after the folder, and the destructor undoes this in reverse.
    WithoutRights(std::vector<fs::path> readOnlyPaths, std::vector<fs::path> writablePaths,
                  std::vector<fs::path> unreadablePaths = {}) {
        constexpr uid_t kNobody = 65534;
        // Remembered for the destructor, because the effective user is no longer 0 once the switch
        // below has succeeded.
        m_root = ::geteuid() == 0;
        // For an ordinary user the owner's write right has to go. For root the owner keeps it,
        // since nobody is not the owner and gets only the rights of others.
        for (const auto& path : readOnlyPaths)
            change(path, m_root ? readableByAll(path) : readOnly(path));
        for (const auto& path : writablePaths)
            change(path, fs::perms::all);
        for (const auto& path : unreadablePaths)
            change(path, fs::perms::none);
        // The group goes first: once the effective user is nobody, the process may no longer
        // choose its group. The || stops at the first failure, so the user is not switched when
        // the group could not be.
        if (m_root && (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0))
            ADD_FAILURE() << "could not act as the user nobody";
    }
    // A copy would give the rights back a second time, and too early.
    WithoutRights(const WithoutRights&) = delete;
    WithoutRights& operator=(const WithoutRights&) = delete;
    ~WithoutRights() {
        // The reverse of the constructor's order: the process must be root again before it may
        // take back group 0, and before it can restore files that belong to root.
        if (m_root && (::seteuid(0) != 0 || ::setegid(0) != 0))
            ADD_FAILURE() << "could not act as root again";
        // Last changed first: a file's rights come back while its folder can still be entered.
        for (auto it = m_touched.rbegin(); it != m_touched.rend(); ++it) {
            // The error code form is used because a destructor must not throw. A path that fails
            // is reported and the loop goes on to the others.
            std::error_code ec;
            fs::permissions(it->first, it->second, ec);
            if (ec)
                ADD_FAILURE() << "could not give " << it->first << " its rights back: " << ec.message();
        }
    }

private:
    void change(const fs::path& path, fs::perms perms) {
        // The old rights are read and stored before the change, so m_touched holds what the
        // destructor has to restore. A path named twice would be stored twice, and undoing in
        // reverse would still end with its first rights.
        m_touched.emplace_back(path, fs::status(path).permissions());
        fs::permissions(path, perms);
    }
    static fs::perms readableByAll(const fs::path& path) {
        // Folders get 755 and files 644. A folder needs the execute bit for others, or nobody
        // could not reach anything inside it.
        return fs::is_directory(path)
                   ? fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                         fs::perms::others_exec
                   : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    }
    static fs::perms readOnly(const fs::path& path) {
        // A folder keeps its execute bit (500) so that its files can still be opened; a file gets
        // 400.
        return fs::is_directory(path) ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_read;
    }

    // In the order of the changes, which the destructor relies on when it walks the list
    // backwards.
    std::vector<std::pair<fs::path, fs::perms>> m_touched; ///< each path with the rights it had
    bool m_root = false;
};

/// Everything of the window that a failure must leave as it was.
struct WindowState {
    // Held as the result of codesOf, so two states compare equal when those rows do, together with
    // the four members below.
    std::vector<StructureRow> rows;
    BehaviourSettings settings;
    MapIdentity identity;
    bool modified = false;
    QString caption;

    // Compares member by member, so a member added here is checked in every case that must leave
    // the structure alone.
    bool operator==(const WindowState&) const = default;
};

// GoogleTest finds this function by the type of its argument and uses it when EXPECT_EQ fails. It
// has to stay in the namespace of WindowState. Rows are given as a count only, so two states that
// differ just in their rows may print alike.
void PrintTo(const WindowState& state, std::ostream* out) {
    *out << state.rows.size() << " rows, identity " << state.identity.MapFileUniqueID << " "
         << state.identity.MapFilePath << (state.modified ? ", modified" : ", saved") << ", caption \""
         << state.caption.toStdString() << "\"";
}

/// One message box the case must show: its title and pieces of its text.
struct Shown {
    const char* title;
    // Each piece must occur somewhere in the text; their order and what stands between them are
    // not checked.
    std::vector<std::string> parts;
};

/// The files of the application folder a run that completes may write; my.mdb only when usable.
const std::set<std::string> kOutputSet = {kMainCodeFile, kFormLoadCodeFile, kGeneralSectionCodeFile,
                                          kPicturesCommentFile, kFormQueryUnloadCodeFile};

// The length is given because the literal starts with a zero byte, at which a plain conversion
// would stop. It counts 4 bytes, the 15 of the name and a closing zero, 20 in all; the 4000 filler
// bytes make a file of 4020.
const std::string kJetFile = std::string("\x00\x01\x00\x00Standard Jet DB\x00", 20) + std::string(4000, '\x42');

/// A form whose one menu's Click procedure never ends.
const std::string kFormWithoutEndSub = "VERSION 5.00\r\n"
                                       "Begin VB.Form Form1\r\n"
                                       "   Begin VB.Menu mnuFile\r\n"
                                       "      Caption         =   \"&File\"\r\n"
                                       "      Begin VB.Menu mnuOpen\r\n"
                                       "         Caption         =   \"&Open\"\r\n"
                                       "      End\r\n"
                                       "   End\r\n"
                                       "End\r\n"
                                       "Private Sub mnuOpen_Click()\r\n"
                                       "    MsgBox \"Open\"\r\n";

/// A form that ends inside its second top-level menu.
const std::string kFormCutInAMenu = "VERSION 5.00\r\n"
                                    "Begin VB.Form Form1\r\n"
                                    "   Begin VB.Menu mnuFile\r\n"
                                    "      Caption         =   \"&File\"\r\n"
                                    "   End\r\n"
                                    "   Begin VB.Menu mnuEdit\r\n"
                                    "      Caption         =   \"&Edit\"\r\n"
                                    "      Begin VB.Menu mnuCopy\r\n";

const std::string kBinaryForm = std::string("\x7f"
                                            "ELF\x02\x01\x01\n\x00\x03\x00>",
                                            12) +
                                std::string(3000, '\xAA');

/// Menus nested 32 767 levels deep in a form of 1.4 MB: their rows would make gigabytes.
const std::string kDeepForm = [] {
    std::string form = "VERSION 5.00\r\nBegin VB.Form Form1\r\n";
    // No End is written here, so each menu opens inside the one before it. Menu m0 is the
    // outermost and m32766 lies 32766 levels below it, the depth the expected message names.
    for (int i = 0; i < 32767; ++i)
        form += "Begin VB.Menu m" + std::to_string(i) + "\r\nCaption = \"x\"\r\n";
    // Runs once more than the loop above: 32767 times for the menus and once for the form. The
    // form is therefore complete, and its depth is the only thing to object to.
    for (int i = 0; i <= 32767; ++i)
        form += "End\r\n";
    return form;
}();

/// The files that were written, created or removed between two snapshots, by name.
std::vector<std::string> changedFiles(const FolderSnapshot& before, const FolderSnapshot& after) {
    // The first loop finds files that are gone or hold other bytes, the second those that are new.
    // With before {a, b} and after {b changed, c} the result is a, b, c. A file rewritten with the
    // same bytes does not count as changed.
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : before) {
        const auto found = after.find(name);
        if (found == after.end() || found->second != bytes)
            changed.push_back(name);
    }
    for (const auto& [name, bytes] : after) {
        if (!before.contains(name))
            changed.push_back(name);
    }
    return changed;
}

// Holds the table of cases, the short helpers from which their steps are built, and the
// restrictions in force. The helpers queue exactly the dialogs a command is to raise. One too many
// is caught by the allAnswered check in the test, so the counts passed to them are part of what a
// case asserts.
class WindowFaultsTest : public EditorWindowTest {
protected:
    struct Case {
        const char* name;
        // May be empty. What it does to the files and the structure belongs to the state the
        // failure must preserve, and messages shown during it are not counted.
        std::function<void()> prepare; ///< the world before the command, before the snapshots
        // Must be given, as the test calls it without asking. Rights are taken away here and not
        // in prepare, because the snapshot before the act has to read files that are about to
        // become unreadable.
        std::function<void()> act;     ///< the dialogs' answers and the command
        // In the order of appearance; their number must match as well as their texts.
        std::vector<Shown> messages;
        std::set<std::string> mayChange = {}; ///< files of the application folder the command may write
        // Runs after the restrictions are lifted and after the second snapshots, so it may use the
        // window and write files without upsetting the comparison.
        std::function<void()> check = [] {};  ///< what else the case must show
        bool leavesTheStructure = true;       ///< false: the command completed after its warning
        const char* recordedPath = nullptr;   ///< the file of the user's folder the open dialog records
    };

    // The getters are read afresh on each call, so a state taken before the act is a copy that
    // later changes do not touch.
    WindowState state() {
        return {codesOf(structure().rows()), structure().settings(), structure().identity(), structure().isModified(),
                form().windowTitle()};
    }

    /// The worked example, loaded and then changed by a move, so that the failures must keep an
    /// unsaved change too.
    void startFromChangedDemo() {
        const auto demo = m_user / "demo.map";
        // The test removes everything but demo.map from the user's folder after each case, so the
        // copy is normally made for the first case only.
        if (!fs::exists(demo))
            demoMapCopy();
        // The case before has usually left the structure modified, and loading then asks whether
        // to save it. The answer is queued only in that event, since an unused one would be
        // reported as unanswered.
        if (structure().isModified())
            m_dialogs.expectSaveDiscardCancel(SaveChoice::Discard);
        load(demo);
        // The move marks the structure as modified. loadFile and importFile count on this: both
        // queue a Discard for the question about unsaved changes.
        chooseFromEditingMenu(1, kMoveDownId);
        ASSERT_TRUE(structure().isModified());
    }

    /// Clears what an earlier case left in the application folder, the shipped files aside.
    void clearAppFolder() {
        for (const auto& entry : fs::directory_iterator(m_app.path())) {
            const std::string name = entry.path().filename().string();
            // The two shipped files stay, but are not renewed: a case that deletes or overwrites
            // one leaves it so for the cases that follow. Those cases therefore stand near the end
            // of the table and set up the file they need themselves.
            if (name != kHelpFile && name != kVoteAddressFile)
                fs::remove_all(entry.path());
        }
    }

    void expectMessages(int count) {
        for (int i = 0; i < count; ++i)
            m_dialogs.expectMessage();
    }

    // The default is the Generate Code button with one message, the closing one or the one that
    // reports the failure.
    void generate(const char* button = "Command10", int messages = 1) {
        expectMessages(messages);
        click(button);
    }
    void twister(int messages = 1) {
        // The track is queued before the click, like the answers to the messages.
        m_popups.expectTrack(1000);
        generate("Command19", messages);
    }
    void openBehaviourPanel(int messages) {
        expectMessages(messages);
        chooseFromEditingMenu(0, kMenuBehaviourId);
    }
    /// Opens the panel and saves the sample's colours under a name.
    void saveFavourite(int messages) {
        // Splits the messages between opening the panel and saving. With 2, one comes at each
        // step, as when the database cannot be used at all; with 1, integer division gives 0 for
        // the opening and 1 for the save, as when the database can be read but not written.
        openBehaviourPanel(messages / 2);
        m_dialogs.expectInput("Sea");
        expectMessages(messages - messages / 2);
        click("Command2(2)");
    }
    void userColours() {
        // Changes a copy of the settings and hands it back whole, so that only the colour mode
        // differs. Cases call this in prepare, which makes the new mode part of the state to be
        // kept.
        BehaviourSettings settings = structure().settings();
        settings.colourMode = ColourMode::UserColours;
        form().structureModel().setSettings(settings);
    }
    void loadFile(const fs::path& map) {
        // Three dialogs follow one click: the question about the unsaved move, the choice of the
        // file, and the one message that says why it cannot be loaded.
        m_dialogs.expectSaveDiscardCancel(SaveChoice::Discard);
        m_dialogs.expectOpenFile(pathText(map));
        m_dialogs.expectMessage();
        click("Command4");
    }
    void importFile(const fs::path& frm, int messages) {
        // As in loadFile, but the number of messages varies: 0 when the form is read without
        // complaint and the failure comes only when an entry of the list is chosen.
        m_dialogs.expectSaveDiscardCancel(SaveChoice::Discard);
        m_dialogs.expectOpenFile(pathText(frm));
        expectMessages(messages);
        click("Command14");
    }
    void chooseImportEntry(int row, int messages) {
        QListWidget& list6 = child<QListWidget>("List6");
        expectMessages(messages);
        clickEntry(list6, row);
    }
    void replaceFrom(const fs::path& frm, int messages) {
        // The explanation appears before the file is asked for and is not part of the count passed
        // in. A case that passes 1 therefore lists two messages. No question about unsaved changes
        // is queued here.
        m_dialogs.expectMessage();
        m_dialogs.expectOpenFile(pathText(frm));
        expectMessages(messages);
        click("Command15");
    }

    std::vector<Case> cases();
    // The three restrictions are members and not locals of a step, so that they outlast the lambda
    // that sets them up. The test resets them as soon as the act is over.
    std::unique_ptr<WithoutRights> m_rights;
    std::unique_ptr<ExclusiveDatabaseLock> m_lock;
    std::unique_ptr<FileSizeLimit> m_limit;
};

// The steps run after this function has returned, so what they use of its locals must be captured
// by value. A capture by reference would dangle.
std::vector<WindowFaultsTest::Case> WindowFaultsTest::cases() {
    const fs::path database = m_app / "my.mdb";
    const std::string db = database.string();
    const auto jetDatabase = [this] { m_app.write("my.mdb", kJetFile); };
    const auto lockedDatabase = [this, database] {
        // The database is made, with one favourite in it, before the lock is taken. An ASSERT
        // leaves only this lambda, not the test.
        ASSERT_TRUE(WorkDatabase::open(m_app.path()).value().saveFavourite({"Kept", 1, 2}));
        m_lock = std::make_unique<ExclusiveDatabaseLock>(database);
        ASSERT_TRUE(m_lock->held());
    };
    const auto keptFavourite = [this] {
        ASSERT_TRUE(WorkDatabase::open(m_app.path()).value().saveFavourite({"Kept", 1, 2}));
    };
    const auto readOnlyDatabase = [this, database] {
        // The folder stays open to writing, so it is the file alone that refuses.
        m_rights =
            std::make_unique<WithoutRights>(std::vector<fs::path>{database}, std::vector<fs::path>{m_app.path()});
    };
    // The user's folder stays readable, as a user's own folder is.
    const auto readOnlyAppFolder = [this] {
        m_rights = std::make_unique<WithoutRights>(std::vector<fs::path>{m_app.path(), m_user.path()},
                                                   std::vector<fs::path>{});
    };
    const auto unreadableForm = [this] {
        // The folder is listed as read-only so that nobody may enter it when the test runs as
        // root. Only the form itself loses every right, which makes the refusal come from the
        // file.
        m_rights = std::make_unique<WithoutRights>(std::vector<fs::path>{m_user.path()}, std::vector<fs::path>{},
                                                   std::vector<fs::path>{m_user / "Form1.frm"});
    };
    // A folder of the user's that may not be entered, with a file in it.
    const auto lockedFolder = [this] {
        m_rights = std::make_unique<WithoutRights>(std::vector<fs::path>{m_user.path()}, std::vector<fs::path>{},
                                                   std::vector<fs::path>{m_user / "locked"});
    };
    // Joins two prepare steps in the given order. Both are copied into the result, since the
    // parameters are gone when it runs.
    const auto then = [](std::function<void()> first, std::function<void()> second) {
        return [first, second] {
            first();
            second();
        };
    };
    const Shown closing{kMessageTitle, {"lines of code generated."}};
    const Shown notADatabase{kMessageTitle, {db, "is not a work database"}};
    const Shown locked{kMessageTitle, {db, "locked"}};
    // Expects the full path within quotes, so a message that named only the file would not pass.
    const auto notWritten = [this](const char* file) {
        return Shown{kMessageTitle, {"The file \"" + (m_app / file).string() + "\" could not be written"}};
    };
    const Shown explanation{kProgramTitle, {"The purpose of this is"}};
    const auto favouriteListed = [this] {
        // The list is read while the panel may still be open, because the test dismisses it only
        // after the check.
        EXPECT_EQ(child<QListWidget>("List5").count(), 1) << "the favourite of the read-only database is listed";
    };
    // Used as a check, so the rights are back by then. The file it writes comes after the second
    // snapshot and is not held against the case.
    const auto stillGenerates = [this] {
        m_dialogs.expectMessage();
        click("Command1");
        EXPECT_TRUE(fs::exists(m_app / kPrivateDeclaresFile)) << "the window is usable once the folder is";
    };
    // Makes a prepare step that writes one file to the user's folder; name and bytes are copied
    // for the later call.
    const auto file = [this](const char* name, std::string bytes) {
        return [this, name, bytes] { m_user.write(name, bytes); };
    };
    const auto user = [this](const char* name) { return m_user / name; };
    const std::string demoMap = kWorkedExampleMap;
    const std::string replacementHead = "VERSION 5.00\r\n'Menu identification number: 0123456789\r\n";

    // Filled by position, so a case that sets a late member must give the ones before it. An empty
    // pair of braces for prepare or check yields an empty function, also in place of the default
    // check, and the test therefore tests both before calling them.
    return {
        // The work database.
        {"not a database: Menu Behaviour", jetDatabase, [this] { openBehaviourPanel(1); }, {notADatabase}},
        {"not a database: saving a favourite",
         then(jetDatabase, [this] { userColours(); }),
         [this] { saveFavourite(2); },
         {notADatabase, notADatabase}},
        {"not a database: Generate Code",
         jetDatabase,
         [this] { generate("Command10", 2); },
         {notADatabase, closing},
         kOutputSet},
        {"locked: Menu Behaviour", lockedDatabase, [this] { openBehaviourPanel(1); }, {locked}},
        {"locked: saving a favourite",
         then(lockedDatabase, [this] { userColours(); }),
         [this] { saveFavourite(2); },
         {locked, locked}},
        {"locked: Generate Code", lockedDatabase, [this] { generate("Command10", 2); }, {locked, closing}, kOutputSet},
        {"read-only: Menu Behaviour",
         keptFavourite,
         [=, this] {
             // The rights go only after prepare has stored the favourite. No message is expected:
             // reading is all that the panel needs here.
             readOnlyDatabase();
             openBehaviourPanel(0);
         },
         {},
         {},
         favouriteListed},
        {"read-only: saving a favourite",
         then(keptFavourite, [this] { userColours(); }),
         [=, this] {
             readOnlyDatabase();
             saveFavourite(1);
         },
         {{kMessageTitle, {db, "failed while saving a colour favourite", "readonly"}}}},
        {"read-only: Generate Code",
         keptFavourite,
         [=, this] {
             readOnlyDatabase();
             // Two messages, because the run goes on after the failed store and still ends with
             // the closing one. my.mdb is not in kOutputSet, so it has to stay unchanged.
             generate("Command10", 2);
         },
         {{kMessageTitle, {db, "failed while storing the derived records"}}, closing},
         kOutputSet},

        // An application folder that cannot be written.
        {"read-only folder: Generate Code",
         {},
         [=, this] {
             readOnlyAppFolder();
             generate("Command10");
         },
         {notWritten(kMainCodeFile)},
         {},
         stillGenerates},
        {"read-only folder: Sys Twister",
         {},
         [=, this] {
             readOnlyAppFolder();
             twister();
         },
         {notWritten(kFormLoadCodeFile)},
         {},
         stillGenerates},
        {"read-only folder: Private declares",
         {},
         [=, this] {
             readOnlyAppFolder();
             generate("Command1");
         },
         {notWritten(kPrivateDeclaresFile)},
         {},
         stillGenerates},
        {"read-only folder: Public Declares ..",
         {},
         [=, this] {
             readOnlyAppFolder();
             generate("Command8");
         },
         {notWritten(kPublicDeclaresFile)},
         {},
         stillGenerates},
        {"read-only folder: an import's carried code",
         file("Form1.frm", kFormWithoutEndSub),
         [=, this] {
             // The import and its list come first, while rights are whole, so that the refused
             // write falls to the carried code when the entry is chosen.
             importFile(user("Form1.frm"), 0);
             readOnlyAppFolder();
             chooseImportEntry(0, 1);
             click("Command16");
         },
         {notWritten(kVBMenuSuckedCodeFile)},
         {},
         stillGenerates},
        {"read-only folder: Make replacement",
         file("Form1.frm", replacementHead + "Select Case menusel\r\nCase 1000\r\nEnd Sub\r\n"),
         [=, this] {
             // The form in this case is complete, so the reading succeeds and the writing is what
             // fails.
             readOnlyAppFolder();
             replaceFrom(user("Form1.frm"), 1);
         },
         {explanation, notWritten(kAPIMenuSuckedCodeFile)},
         {},
         stillGenerates,
         true,
         "Form1.frm"},

        // A disk that fills.
        {"full disk: Save structure",
         {},
         [this] {
             // The save goes over the loaded map itself. As the user's files must be unchanged
             // afterwards, this shows that the old map survives a write that breaks off.
             m_dialogs.expectSaveFile(pathText(m_user / "demo.map"));
             m_dialogs.expectMessage();
             m_limit = std::make_unique<FileSizeLimit>(100);
             click("Command3");
         },
         {{kMessageTitle, {(m_user / "demo.map").string()}}}},
        {"full disk: Generate Code",
         [this] { generate(); },
         [this] {
             // Prepare has already run the command once, so the earlier output exists and must
             // survive entirely: the case names no file that may change.
             m_limit = std::make_unique<FileSizeLimit>(1000);
             generate("Command10", 1);
         },
         {notWritten(kMainCodeFile)}}, // the work table too stays as the earlier run left it

        // Map files that cannot be loaded.
        {"Load: a folder",
         [this] { fs::create_directory(m_user / "folder.map"); },
         [this] { loadFile(m_user / "folder.map"); },
         {{kMessageTitle, {"folder.map", "is a folder"}}}},
        {"Load: in a folder without rights",
         [this] {
             fs::create_directory(m_user / "locked");
             m_user.write("locked/demo.map", kWorkedExampleMap);
         },
         [=, this] {
             // Folder and file are made in prepare, since nothing could be put into the folder
             // after this.
             lockedFolder();
             loadFile(m_user / "locked" / "demo.map");
         },
         {{kMessageTitle, {"demo.map", "cannot be read (permission denied)"}}}},
        {"Load: binary",
         file("binary.map", kBinaryForm),
         [=, this] { loadFile(user("binary.map")); },
         {{kMessageTitle, {"binary.map", "binary data", "line 2"}}}},
        // Neither read without end nor waited on: the window stays responsive.
        {"Load: /dev/zero",
         {},
         [this] { loadFile("/dev/zero"); },
         {{kMessageTitle, {"\"/dev/zero\" is not a regular file"}}}},
        {"Load: a pipe",
         [this] { ::mkfifo((m_user / "pipe.map").c_str(), 0644); },
         [this] { loadFile(m_user / "pipe.map"); },
         {{kMessageTitle, {"pipe.map\" is not a regular file"}}}},
        {"Load: a read error",
         {},
         [this] { loadFile("/proc/self/mem"); },
         {{kMessageTitle, {"\"/proc/self/mem\" cannot be read: Input/output error"}}}},
        {"Load: one enormous line",
         file("huge.map", std::string(20'000'000, 'x')),
         [=, this] { loadFile(user("huge.map")); },
         {{kMessageTitle, {"huge.map", "line 1"}}}},
        {"Load: the older format",
         file("old.map", demoMap.substr(demoMap.find('\n') + 1)),
         [=, this] { loadFile(user("old.map")); },
         {{kMessageTitle, {"old.map", "Map file Unique ID", "Retrofile"}}}},
        {"Load: truncated",
         file("cut.map", demoMap.substr(0, demoMap.find("\"GS\""))),
         [=, this] { loadFile(user("cut.map")); },
         {{kMessageTitle, {"cut.map", "ends after line 6"}}}},

        // Form files.
        {"Suck in Vb menus: no End Sub",
         file("Form1.frm", kFormWithoutEndSub),
         [=, this] {
             importFile(user("Form1.frm"), 0);
             // Two messages and a completed import: the missing End Sub is a warning, so the
             // carried code is written and the structure replaced.
             chooseImportEntry(0, 2);
         },
         {{kMessageTitle, {"mnuOpen_Click", "End Sub"}}, {"Q.X. Menu Zindle", {"To insure"}}},
         {kVBMenuSuckedCodeFile},
         [this] {
             // The two menus of the form, mnuFile and mnuOpen.
             EXPECT_EQ(structure().rowCount(), 2);
             EXPECT_TRUE(appFileText(kVBMenuSuckedCodeFile).contains("MsgBox \"Open\""));
         },
         false},
        {"Suck in Vb menus: cut inside a menu",
         file("Form1.frm", kFormCutInAMenu),
         [=, this] {
             importFile(user("Form1.frm"), 1);
             EXPECT_EQ(child<QListWidget>("List6").count(), 3);
             click("Command16");
         },
         {{kMessageTitle, {"Form1.frm", "ends inside the menu \"mnuCopy\" begun at line 8"}}}},
        {"Suck in Vb menus: binary",
         file("Form1.frm", kBinaryForm),
         [=, this] { importFile(user("Form1.frm"), 2); },
         {{kMessageTitle, {"Probably wont work fine"}}, {kMessageTitle, {"No VB menus found in this frm !"}}}},
        {"Suck in Vb menus: a folder",
         [this] { fs::create_directory(m_user / "Form1.frm"); },
         [this] { importFile(m_user / "Form1.frm", 1); },
         {{kMessageTitle, {"Form1.frm", "is a folder"}}}},
        {"Suck in Vb menus: a pipe",
         [this] { ::mkfifo((m_user / "Form1.frm").c_str(), 0644); },
         [this] { importFile(m_user / "Form1.frm", 1); },
         {{kMessageTitle, {"Form1.frm\" is not a regular file"}}}},
        {"Suck in Vb menus: nested 32 767 levels deep",
         file("deep.frm", kDeepForm),
         [=, this] {
             importFile(user("deep.frm"), 0);
             // The list itself can be shown; the refusal comes when the outermost menu is chosen,
             // which would bring in all the levels below it.
             chooseImportEntry(0, 1);
             click("Command16");
         },
         {{kMessageTitle, {"deep.frm\" cannot be imported", "32766 levels deep", "64 MB"}}}},
        {"Suck in Vb menus: unreadable",
         file("Form1.frm", kFormWithoutEndSub),
         [=, this] {
             unreadableForm();
             importFile(m_user / "Form1.frm", 1);
         },
         {{kMessageTitle, {"Form1.frm", "cannot be read (permission denied)"}}}},
        {"Suck in Vb menus: in a folder without rights",
         [this] {
             fs::create_directory(m_user / "locked");
             m_user.write("locked/Form1.frm", kFormWithoutEndSub);
         },
         [=, this] {
             lockedFolder();
             importFile(m_user / "locked" / "Form1.frm", 1);
         },
         {{kMessageTitle, {"Form1.frm", "cannot be read (permission denied)"}}}},
        {"Make replacement: no Select Case menusel",
         file("Form1.frm", replacementHead + "End Sub\r\n"),
         [=, this] { replaceFrom(user("Form1.frm"), 1); },
         {explanation, {kMessageTitle, {"0123456789", "line 2", "no line \"Select Case menusel\""}}},
         {},
         {},
         true,
         "Form1.frm"},
        {"Make replacement: no End Sub",
         file("Form1.frm", replacementHead + "Select Case menusel\r\nCase 1000'(Edit/Bold)\r\n    Beep\r\n"),
         [=, this] { replaceFrom(user("Form1.frm"), 2); },
         {explanation, {kMessageTitle, {"No line \"End Sub\"", "line 3"}}, {kMessageTitle, {"This is a replacement"}}},
         {kAPIMenuSuckedCodeFile, kMainCodeFile, kFormLoadCodeFile, kGeneralSectionCodeFile, kPicturesCommentFile,
          "my.mdb"},
         [this] { EXPECT_TRUE(appFileText(kMainCodeFile).contains("    Beep\r\n")); },
         true,
         "Form1.frm"},
        {"Make replacement: binary",
         file("Form1.frm", kBinaryForm),
         [=, this] { replaceFrom(user("Form1.frm"), 1); },
         {explanation, {kMessageTitle, {"Appropriate menu code with right MapFileUniqueID not found"}}},
         {},
         {},
         true,
         "Form1.frm"},
        {"Make replacement: unreadable",
         file("Form1.frm", kFormWithoutEndSub),
         [=, this] {
             // The content of the form plays no part here, as the file cannot be read.
             unreadableForm();
             replaceFrom(m_user / "Form1.frm", 1);
         },
         {explanation, {kMessageTitle, {"Form1.frm", "cannot be read (permission denied)"}}},
         {},
         {},
         true,
         "Form1.frm"},

        // The shipped files.
        {"InetAdress.txt missing",
         [this] { fs::remove(m_app / kVoteAddressFile); },
         [this] {
             m_dialogs.expectMessage();
             QTest::mouseClick(&child<QWidget>("Label4"), Qt::LeftButton);
         },
         {{kMessageTitle, {kVoteAddressFile}}},
         {},
         [this] { EXPECT_TRUE(m_opened.empty()); }},
        {"InetAdress.txt empty",
         [this] { m_app.write(kVoteAddressFile, ""); },
         [this] {
             m_dialogs.expectMessage();
             QTest::mouseClick(&child<QWidget>("Label4"), Qt::LeftButton);
         },
         {{kMessageTitle, {kVoteAddressFile}}},
         {},
         [this] { EXPECT_TRUE(m_opened.empty()); }},
        {"InetAdress.txt no web address",
         [this] { m_app.write(kVoteAddressFile, "\"calc.exe\",\"\"\r\n"); },
         [this] {
             // The file can be read but holds no web address. The message must quote what stands
             // there, and the check wants m_opened still empty.
             m_dialogs.expectMessage();
             QTest::mouseClick(&child<QWidget>("Label4"), Qt::LeftButton);
         },
         {{kMessageTitle, {kVoteAddressFile, "calc.exe"}}},
         {},
         [this] { EXPECT_TRUE(m_opened.empty()); }},
        {"Zindle.hlp missing",
         [this] { fs::remove(m_app / kHelpFile); },
         [this] {
             m_dialogs.expectMessage();
             click("Command12");
         },
         {{kMessageTitle, {(m_app / kHelpFile).string()}}}},

        // Structures the map format or the generators cannot take.
        {"Save: more than 32 767 rows",
         [this] { setRows(namedRows(kMaxMapFileRows + 1)); },
         [this] {
             m_dialogs.expectSaveFile(pathText(m_user / "large.map"));
             m_dialogs.expectMessage();
             click("Command3");
         },
         {{kMessageTitle, {"32768 rows", "at most 32767"}}}},
        {"Save: captions a map cannot hold",
         [this] {
             // Rows 0 and 4 are counted from zero, the message from one, hence row 1 and row 5.
             // Both must appear in a single message.
             form().structureModel().replaceStructureRow(0, newItem("Say \"Hi\""));
             form().structureModel().replaceStructureRow(4, newItem("GS"));
         },
         [this] {
             m_dialogs.expectSaveFile(pathText(m_user / "demo.map"));
             m_dialogs.expectMessage();
             click("Command3");
         },
         {{kMessageTitle, {"row 1", "row 5"}}}},
        {"Generate Code: 31 769 rows",
         [this] { setRows(namedRows(kMaxGeneratedRows + 1)); },
         [this] { generate(); },
         {{kMessageTitle, {"The structure cannot be generated:", "31768"}}}},
        {"Sys Twister: 31 769 rows",
         [this] { setRows(namedRows(kMaxGeneratedRows + 1)); },
         [this] { twister(); },
         {{kMessageTitle, {"The structure cannot be generated:", "31768"}}}},
    };
}

TEST_F(WindowFaultsTest, EveryFailureSaysWhatAndWhereAndLeavesTheFilesAndTheStructureAsTheyWere) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        clearAppFolder();
        // Comes after the application folder is cleared and before prepare, so that each case
        // starts from the same modified example.
        startFromChangedDemo();
        if (c.prepare)
            c.prepare();
        // Drops the calls recorded while loading and preparing, so that only the messages of the
        // act are compared.
        m_dialogs.clearCalls();
        const WindowState before = state();
        const FolderSnapshot userFiles = snapshotOf(m_user.path());
        // Not const, like its counterpart after the act, because the files the command may write
        // are taken out of both below.
        FolderSnapshot appFiles = snapshotOf(m_app.path());
        m_dialogs.clearCalls();

        c.act();
        // All restrictions end before anything is read again: otherwise the second snapshot would
        // meet the same refusals as the window, and a check could not write.
        m_limit.reset();
        m_lock.reset();
        m_rights.reset();
        const FolderSnapshot userFilesAfter = snapshotOf(m_user.path());
        FolderSnapshot appFilesAfter = snapshotOf(m_app.path());
        EXPECT_TRUE(m_dialogs.allAnswered());
        const std::vector<QString> shown = m_dialogs.messages();
        const std::vector<ScriptedDialogs::Call> boxes = m_dialogs.callsOf(ScriptedDialogs::Kind::Message);
        // A wrong number prints every text shown, since the loop below compares only as many as
        // both lists have.
        EXPECT_EQ(shown.size(), c.messages.size()) << [&] {
            std::string all;
            for (const auto& text : shown)
                all += "\n  " + text.toStdString();
            return all;
        }();
        // Stops at the shorter list, so a missing message fails the count above but does not read
        // past the end.
        for (std::size_t i = 0; i < std::min(shown.size(), c.messages.size()); ++i) {
            SCOPED_TRACE(shown[i].toStdString());
            EXPECT_EQ(boxes[i].title.toStdString(), c.messages[i].title);
            for (const auto& part : c.messages[i].parts)
                EXPECT_TRUE(shown[i].contains(QString::fromStdString(part))) << "missing: " << part;
        }
        if (c.leavesTheStructure) {
            // Like every open dialog, the replacement's records the file it gives.
            WindowState expected = before;
            if (c.recordedPath)
                expected.identity.MapFilePath = (m_user / c.recordedPath).string();
            // Equality covers the modified flag too: the unsaved move must be there still, and
            // still count as unsaved.
            EXPECT_EQ(state(), expected);
        }
        EXPECT_EQ(changedFiles(userFiles, userFilesAfter), std::vector<std::string>{})
            << "the user's files are as they were";
        for (const auto& name : c.mayChange) {
            // Erased from both snapshots, so that the file may be created, changed, removed or
            // left alone. Whether it was in fact written is for the check to ask.
            appFiles.erase(name);
            appFilesAfter.erase(name);
        }
        EXPECT_EQ(changedFiles(appFiles, appFilesAfter), std::vector<std::string>{});
        if (c.check)
            c.check();
        // A case can end with this frame still showing. It is dismissed here because the next case
        // uses the same window.
        if (child<QWidget>("Frame7").isVisible())
            click("Command7");
        // The user's folder back as it was, for the next case.
        for (const auto& entry : fs::directory_iterator(m_user.path())) {
            // demo.map may stay because the comparison above has shown it unchanged; removing the
            // rest lets later cases reuse names such as Form1.frm, which is a file in one case and
            // a folder or a pipe in another.
            if (entry.path().filename() != "demo.map")
                fs::remove_all(entry.path());
        }
    }
}

} // namespace
} // namespace mz::test
