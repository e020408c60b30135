#pragma once

#include "core/MessageTitle.h"
#include "editor/Dialogs.h"
#include "editor/PopupMenuService.h"
#include "editor/StructureModel.h"
#include "shell/ShellHooks.h"

#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QListView;
class QPushButton;
class QSettings;
class QSplitter;
class QToolButton;

namespace mz {

class BehaviourPanel;
class CodePageButton;
class CodeTargetButton;
class FurnitureController;
class GeneratorController;
class ImportController;
class ImportPanel;
class LintPanel;
class MenuPreviewer;
class OutputPanel;
class PreviewButton;
class RecentMapFilesButton;
class StructureEditor;
class FindBar;
class StructureFilesController;

/// The caption of the main window when no file is named in it.
inline constexpr const char* kWindowCaption = kTitleWithoutBlank;
/// The program's own title, which the few message boxes without a title of their own carry.
inline constexpr const char* kProgramTitle = "MenuZindle";

/// What the main window reaches the world through. Tests put scripted dialogs and popup menus here and
/// catch addresses and clipboard texts instead of handing them to the desktop.
struct MainWindowServices {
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
MainWindowServices withDesktopDefaults(MainWindowServices services);

/// The main window (objectName "Form1"). It owns the one menu structure, shown in the four lists `List1`
/// to `List4`, and every control of the form under its name, laid out by layouts. Each command goes
/// to the small controller of its workflow (the structure files, the import, the generators, the
/// window's furniture), which runs it through workflows/ and shows what comes back; the window itself
/// holds the controls and answers the events of a window.
class MainWindow final : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowServices services);
    ~MainWindow() override;

    StructureModel& structureModel() { return *m_model; }
    const MainWindowServices& services() const { return m_services; }
    const std::filesystem::path& appFolder() const { return m_services.appFolder; }
    Dialogs& dialogs() { return *m_services.dialogs; }
    PopupMenuService& popupMenus() { return *m_services.popupMenus; }
    /// Opens an http, https or mailto address through the window's opener; false when it could not.
    bool openAddress(const QUrl& address) const { return m_services.openAddress && m_services.openAddress(address); }

    /// List1 to List4 (index 0 to 3).
    QListView& list(int index) const;
    /// The behaviour settings panel, hidden until the editing menu opens it.
    BehaviourPanel& behaviourPanel() const { return *m_behaviourPanel; }
    /// The editing and item properties menus over the four lists, their commands and the history.
    StructureEditor& structureEditor() { return *m_editor; }
    /// The find bar over the lists, which Ctrl+F opens.
    FindBar& findBar() const { return *m_findBar; }
    LintPanel& lintPanel() const { return *m_lintPanel; }
    OutputPanel& outputPanel() const { return *m_output; }
    ImportPanel& importPanel() const { return *m_importPanel; }
    RecentMapFilesButton& recentMapFiles() const { return *m_recentMapFiles; }
    CodePageButton& codePageButton() const { return *m_codePageButton; }
    CodeTargetButton& codeTargetButton() const { return *m_codeTargetButton; }
    /// The window-icon button at the top-left corner, which opens the window's system menu.
    QToolButton& systemMenuButton() const { return *m_systemMenuButton; }
    QPushButton& vbSuckerButton() const { return *m_vbSucker; }
    QPushButton& sysTwisterButton() const { return *m_sysTwister; }
    /// The picture of the hidden picture holder named so (`MenuPicContainer(0)`, `SysTrayPic`...).
    QPixmap heldPicture(const QString& name) const;

    /// Shows a message box with an OK button; an empty title is the program's own.
    void message(const std::string& text, const std::string& title);
    /// The window caption as code-page text (a file name may be part of it), shown in the structure's
    /// code page.
    void setCaption(std::string codePageCaption);
    const std::string& caption() const { return m_caption; }

    /// False, and no command starts, while a generator run lets events through or the output box is
    /// still taking in a long text.
    bool mayStartCommand() const;
    bool generatorRunning() const;
    /// The output panel covers the whole window.
    bool outputEnlarged() const { return m_outputEnlarged; }
    void setOutputEnlarged(bool enlarged);
    /// Where the help window goes on the screen: beside the command column, not over it.
    QRect helpArea() const;
    /// The splitter between the lists above and the output panel below, which the user drags.
    QSplitter& outputSplitter() const { return *m_splitter; }

    /// The settings key of the output panel's share of the window's height, a fraction.
    static constexpr const char* kOutputShareKey = "OutputShare";
    /// How far above the screen's bottom edge the window, frame included, ends.
    static constexpr int kRoomBelowTheWindow = 25;
    /// Set by the own system menu's close entry, which plays the closing effect itself.
    void setClosedFromSystemMenu(bool closed) { m_closedFromSystemMenu = closed; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    QWidget* buildCommandColumn();
    QWidget* buildGeneratorPanel();
    QWidget* buildStructureLists();
    void buildPictureHolder();
    void buildStructureEditor();
    void connectCommands();
    void placeAtLoad();
    /// The frame's widths round the window, as the window manager drew it; none before it did.
    QMargins frameMargins() const;
    /// Places the window again once the window manager has framed it: before that its frame is
    /// not known, and a window placed without it would end below where it should.
    void placeAgainOnceFramed();
    /// The output panel's first share: as remembered, else half the window as far as the lists and
    /// the buttons leave room, so that the box shows a screenful of code.
    void shareAtLoad();
    void rememberOutputShare();

    MainWindowServices m_services;
    std::unique_ptr<StructureModel> m_model;
    std::string m_caption;
    bool m_closedFromSystemMenu = false;
    bool m_outputEnlarged = false;
    bool m_placedAtLoad = false;
    QTimer m_frameWatch;
    int m_frameWatchTicks = 0;
    QList<int> m_sharesBeforeEnlarging;

    QToolButton* m_systemMenuButton = nullptr;
    RecentMapFilesButton* m_recentMapFiles = nullptr;
    CodePageButton* m_codePageButton = nullptr;
    CodeTargetButton* m_codeTargetButton = nullptr;
    QWidget* m_upperArea = nullptr;
    QWidget* m_commandColumn = nullptr;
    QSplitter* m_splitter = nullptr;
    std::array<QListView*, 4> m_lists{};
    QPushButton* m_vbSucker = nullptr;
    QPushButton* m_sysTwister = nullptr;
    PreviewButton* m_previewButton = nullptr;
    LintPanel* m_lintPanel = nullptr;
    OutputPanel* m_output = nullptr;
    ImportPanel* m_importPanel = nullptr;
    BehaviourPanel* m_behaviourPanel = nullptr;
    QWidget* m_pictureHolder = nullptr;
    std::unique_ptr<MenuPreviewer> m_previewer;
    std::unique_ptr<StructureFilesController> m_files;
    std::unique_ptr<ImportController> m_import;
    std::unique_ptr<GeneratorController> m_generators;
    std::unique_ptr<FurnitureController> m_furniture;
    // Declared last, so that it goes first, before the lists and the model it works on.
    std::unique_ptr<StructureEditor> m_editor;
    FindBar* m_findBar = nullptr;
};

} // namespace mz
