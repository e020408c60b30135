#pragma once

#include "codegen/Generators.h"
#include "core/Derivation.h"
#include "editor/Dialogs.h"
#include "editor/PopupMenuService.h"
#include "editor/StructureModel.h"
#include "shell/RememberedCodePage.h"
#include "shell/ShellHooks.h"

#include <QUrl>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QListView;
class QPushButton;
class QSettings;
class QToolButton;

namespace mz {

class CodePageButton;
class FormFile;
class FormMenuScan;
class HelpWindow;
class ImportPanel;
class LintPanel;
class MenuPreviewer;
class OutputPanel;
class PreviewButton;
class RecentMapFilesButton;
class StructureEditor;
class FindBar;

/// The caption of the main window when no file is named in it.
inline constexpr const char* kWindowCaption = "Q.X. Menu Zindle";
/// The program's own title, which the few message boxes without a title of their own carry.
inline constexpr const char* kProgramTitle = "MenuZindle";

/// What the main window reaches the world through. Tests put scripted dialogs and popup menus here and
/// catch addresses and clipboard texts instead of handing them to the desktop.
struct Form1Services {
    std::filesystem::path appFolder;
    Dialogs* dialogs = nullptr;
    PopupMenuService* popupMenus = nullptr;
    /// Opens an http, https or mailto address; false when it could not be opened.
    std::function<bool(const QUrl&)> openAddress;
    /// Puts plain text on the clipboard.
    std::function<void(const QString&)> setClipboardText;
    ShellHooks hooks;
    /// Opens the program's settings of the user, where the recent map files are kept; none given, the
    /// list lasts as long as the window (tests keep away from the user's own settings so).
    std::function<std::unique_ptr<QSettings>()> openSettings;
    /// The code page of the run (`--codepage`), over the one the user last chose; none: that one, or
    /// windows-1252.
    const CodePage* codePage = nullptr;
};

/// The desktop's address opener and clipboard, for the real program.
Form1Services withDesktopDefaults(Form1Services services);

/// The main window. It owns the one menu structure, shown in the four lists `List1` to `List4`, and
/// every control of the form under its name; each button runs its command on the structure through
/// the core, the generators and the form import.
class Form1 final : public QWidget {
    Q_OBJECT
public:
    explicit Form1(Form1Services services);
    ~Form1() override;

    StructureModel& structureModel() { return *m_structure; }
    const std::filesystem::path& appFolder() const { return m_services.appFolder; }
    Dialogs& dialogs() { return *m_services.dialogs; }
    PopupMenuService& popupMenus() { return *m_services.popupMenus; }
    /// List1 to List4 (index 0 to 3).
    QListView& list(int index) const;
    /// The behaviour settings panel, hidden until the editing menu opens it.
    QGroupBox& behaviourPanel() const { return *m_frame7; }
    /// The editing and item properties menus over the four lists, their commands and the panel.
    StructureEditor& structureEditor() { return *m_editor; }
    /// The find bar over the lists, which Ctrl+F opens.
    FindBar& findBar() const { return *m_findBar; }
    /// The picture of the hidden picture holder named so (`MenuPicContainer(0)`, `SysTrayPic`...).
    QPixmap heldPicture(const QString& name) const;
    /// The lint panel under the lists.
    LintPanel& lintPanel() const { return *m_lintPanel; }
    /// The window-icon button at the top-left corner, which opens the window's system menu.
    QToolButton& systemMenuButton() const { return *m_systemMenuButton; }
    /// Opens an http, https or mailto address through the window's opener; false when it could not.
    bool openAddress(const QUrl& address) const { return m_services.openAddress && m_services.openAddress(address); }

    /// Set by the own system menu's close entry, which plays the closing effect itself.
    void setClosedFromSystemMenu(bool closed) { m_closedFromSystemMenu = closed; }
    bool generatorRunning() const { return m_generatorRunning; }
    bool outputEnlarged() const { return m_outputEnlarged; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    QWidget* buildCommandColumn();
    QWidget* buildStructureLists();
    void buildPictureHolder();
    void buildStructureEditor();
    void placeUndoButtons();
    void placeAtLoad();
    void placeOverlays();
    void connectCommands();

    // Commands, named after what their buttons say.
    void loadStructure();
    /// An entry of the recent map files: loaded as "Load structure" loads the file chosen in its dialog.
    void loadRecentMapFile(const QString& path);
    /// The load after the file is chosen; a failure puts the identity `before` back.
    void loadMapFile(const QString& chosen, const MapIdentity& before);
    bool saveStructure();
    void suckInVbMenus();
    void importChosenMenu(int position);
    /// What an import changes in the window beside the rows: identity, caption and List7.
    struct ImportedState;
    /// Puts `wanted` back after an undo or redo of an import, unless a save since made the structure
    /// the saved file's (the identity is no longer the one of `leaving`).
    void restoreImportedState(const ImportedState& wanted, const ImportedState& leaving);
    void cancelImport();
    void generateCode(CodeMode mode);
    void makeReplacement();
    void vbSucker();
    void sysTwister();
    void declarations(DeclarationsVisibility visibility);
    void showOutputFile(int index);
    void toggleOutputSize();
    void voteLink();
    void showHelp();

    /// Asks before unsaved changes are dropped; true when the command may go on.
    bool unsavedChangesAllowGoingOn();
    /// False, and the command does not start, while a generator run lets events through or the
    /// output box is still taking in a long text.
    bool mayStartCommand() const;
    void runGenerator(const std::function<Result<GeneratorOutcome>(GeneratorContext&)>& run, const char* thirdCaption);
    void present(const GeneratorOutcome& outcome, const char* thirdCaption);
    void message(const std::string& text, const std::string& title);
    /// The window caption, code-page text (a file name may be part of it).
    void setCaption(std::string codePageCaption);
    /// The page chosen with the code-page button: every text shown is shown again in it.
    void chooseCodePage(const CodePage& page);
    /// Hands the structure's code page to the parts of the window that decode texts of their own.
    void showCodePage();
    QPoint sysTwisterPoint() const;

    Form1Services m_services;
    std::unique_ptr<StructureModel> m_structure;
    CheckVarCounter m_checkVarCounter;
    bool m_generatorRunning = false;
    /// The window was asked to close while a run let events through: it closes when the run is over.
    bool m_closeAfterRun = false;
    bool m_closedFromSystemMenu = false;
    bool m_outputEnlarged = false;
    bool m_placedAtLoad = false;
    std::string m_caption;
    RememberedCodePage m_rememberedCodePage;

    // The import under way: the form read by "Suck in Vb menus", kept until an entry is chosen, and
    // what the window showed before, so that Cancel leaves everything as it was.
    struct PendingImport;
    std::unique_ptr<PendingImport> m_import;
    std::string m_ImportFormPath;
    QString m_LastFormFolder;

    QToolButton* m_systemMenuButton = nullptr;
    RecentMapFilesButton* m_recentMapFiles = nullptr;
    CodePageButton* m_codePageButton = nullptr;
    QWidget* m_upperArea = nullptr;
    QWidget* m_listArea = nullptr;
    std::array<QListView*, 4> m_lists{};
    QPushButton* m_vbSucker = nullptr;
    QPushButton* m_sysTwister = nullptr;
    QWidget* m_generatorPanel = nullptr;
    PreviewButton* m_previewButton = nullptr;
    LintPanel* m_lintPanel = nullptr;
    OutputPanel* m_output = nullptr;
    ImportPanel* m_importPanel = nullptr;
    QGroupBox* m_frame7 = nullptr;
    QWidget* m_pictureHolder = nullptr;
    std::unique_ptr<HelpWindow> m_help;
    std::unique_ptr<MenuPreviewer> m_previewer;
    // Declared last, so that it goes first, before the lists and the model it works on.
    std::unique_ptr<StructureEditor> m_editor;
    FindBar* m_findBar = nullptr;
};

} // namespace mz
