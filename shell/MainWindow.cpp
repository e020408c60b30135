#include "shell/MainWindow.h"

#include "editor/BehaviourPanel.h"
#include "editor/CodePageText.h"
#include "editor/FindBar.h"
#include "editor/LintPanel.h"
#include "editor/MenuPreviewer.h"
#include "editor/ParallelLists.h"
#include "editor/PreviewButton.h"
#include "editor/StructureEditor.h"
#include "editor/UndoHistory.h"
#include "shell/CodePageButton.h"
#include "shell/CodeTargetButton.h"
#include "shell/CommonDialogs.h"
#include "shell/FurnitureController.h"
#include "shell/GeneratorController.h"
#include "shell/ImportController.h"
#include "shell/ImportPanel.h"
#include "shell/OutputPanel.h"
#include "shell/ProgramPictures.h"
#include "shell/RecentMapFilesButton.h"
#include "shell/StructureFilesController.h"
#include "shell/UndoButtons.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace mz {

namespace {

// The widths the form was designed with: the buttons of the command column, and those of the grey
// generator panel inside it, 8 pixels in from each of its edges.
constexpr int kCommandWidth = 105;
constexpr int kGeneratorWidth = 97;
constexpr int kGeneratorPanelMargin = 8;
// The output panel's designed height, below the lists.
constexpr int kOutputHeight = 105;

QPushButton* makeButton(const char* name, const char* caption, QWidget* parent, int width, int height) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setFixedSize(width, height);
    return button;
}

QLabel* redLabel(const QString& name, const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    label->setStyleSheet(u"color: #FF0000;"_s);
    return label;
}

int widthForCaptions(const QList<QPushButton*>& buttons, int designed) {
    int width = designed;
    for (const QPushButton* button : buttons)
        width = std::max(width, button->sizeHint().width());
    return width;
}

// The designed widths fit the captions in the font the form was made for; in a wider one "Make
// replacement" or "Suck in Vb menus" would be cut. The buttons of each group take the width of the
// widest caption, so that the column keeps its straight edges: the generator buttons end where the
// column's buttons end, and the panel is 8 pixels wider than the column's buttons on the right.
void fitCaptions(QWidget& column, QWidget& generatorPanel, QWidget& recentFiles) {
    const QList<QPushButton*> generators = generatorPanel.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    const QList<QPushButton*> commands = column.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    const int generatorWidth = widthForCaptions(generators, kGeneratorWidth);
    const int commandWidth =
        widthForCaptions(commands, std::max(kCommandWidth, generatorWidth + kCommandWidth - kGeneratorWidth));
    for (QPushButton* button : generators)
        button->setFixedWidth(commandWidth - kGeneratorPanelMargin);
    for (QPushButton* button : commands)
        button->setFixedWidth(commandWidth);
    generatorPanel.setFixedWidth(commandWidth + kGeneratorPanelMargin);
    column.setFixedWidth(std::max(generatorPanel.width(), commandWidth + 2 + recentFiles.width()));
}

} // namespace

MainWindowServices withDesktopDefaults(MainWindowServices services) {
    if (!services.openAddress)
        services.openAddress = [](const QUrl& address) { return QDesktopServices::openUrl(address); };
    if (!services.setClipboardText)
        services.setClipboardText = [](const QString& text) { QGuiApplication::clipboard()->setText(text); };
    return services;
}

MainWindow::MainWindow(MainWindowServices services)
    : QWidget(nullptr), m_services(std::move(services)), m_model(std::make_unique<StructureModel>()) {
    setObjectName(u"Form1"_s);
    setWindowIcon(ProgramPictures::programIcon());
    // The form was laid out for an 8-point font; the captions fit the designed button widths in it.
    QFont designed = font();
    designed.setPointSize(8);
    setFont(designed);
    // 9480 x 6615 twips as designed; the window is made as large as the screen at load.
    resize(632, 441);
    m_files = std::make_unique<StructureFilesController>(*this);
    m_generators = std::make_unique<GeneratorController>(*this);
    buildControls();
    m_furniture = std::make_unique<FurnitureController>(*this);
    m_import = std::make_unique<ImportController>(*this, *m_files);
    buildStructureEditor();
    connectCommands();
    setCaption(kWindowCaption);
}

MainWindow::~MainWindow() = default;

QListView& MainWindow::list(int index) const {
    return *m_lists.at(static_cast<std::size_t>(index));
}

bool MainWindow::mayStartCommand() const {
    return !m_generators->running() && !m_output->isFilling();
}

bool MainWindow::generatorRunning() const {
    return m_generators->running();
}

void MainWindow::message(const std::string& text, const std::string& title) {
    dialogs().message(QString::fromStdString(text),
                      title.empty() ? QString::fromUtf8(kProgramTitle) : QString::fromStdString(title));
}

void MainWindow::setCaption(std::string codePageCaption) {
    m_caption = std::move(codePageCaption);
    setWindowTitle(fromCodePage(m_caption, m_model->codePage()));
}

void MainWindow::setOutputEnlarged(bool enlarged) {
    // The output panel covers the whole window, or goes back to its place and share below the lists.
    if (enlarged == m_outputEnlarged)
        return;
    m_outputEnlarged = enlarged;
    if (enlarged)
        m_sharesBeforeEnlarging = m_splitter->sizes();
    m_upperArea->setVisible(!enlarged);
    // The splitter would share the room anew only once the event loop runs.
    m_splitter->refresh();
    if (!enlarged)
        m_splitter->setSizes(m_sharesBeforeEnlarging);
    layout()->activate();
}

// ---------------------------------------------------------------------------------------------------
// Controls

void MainWindow::buildControls() {
    m_upperArea = new QWidget(this);
    auto* upper = new QHBoxLayout(m_upperArea);
    upper->setContentsMargins(0, 0, 0, 0);
    upper->setSpacing(0);
    m_commandColumn = buildCommandColumn();
    upper->addWidget(m_commandColumn);
    upper->addWidget(buildStructureLists(), 1);

    m_output = new OutputPanel(m_services.setClipboardText, this);
    m_output->setMinimumHeight(kOutputHeight);

    // The user drags the border between the lists and the output box; the lists take what the
    // window gains or loses.
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(u"OutputSplitter"_s);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_upperArea);
    m_splitter->addWidget(m_output);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    connect(m_splitter, &QSplitter::splitterMoved, this, &MainWindow::rememberOutputShare);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);

    buildPictureHolder();
}

QWidget* MainWindow::buildCommandColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window's system menu is a menu of the program's own, opened from the window icon at the
    // top-left corner as it would be from the caption.
    m_systemMenuButton = new QToolButton(column);
    m_systemMenuButton->setObjectName(u"SystemMenuButton"_s);
    m_systemMenuButton->setAutoRaise(true);
    m_systemMenuButton->setFocusPolicy(Qt::NoFocus);
    m_systemMenuButton->setIcon(ProgramPictures::programIcon());
    m_systemMenuButton->setIconSize(QSize(16, 16));
    m_systemMenuButton->setFixedSize(20, 20);
    m_systemMenuButton->setToolTip(u"Window menu (Alt+Space)"_s);
    layout->addWidget(m_systemMenuButton);
    layout->addSpacing(2);
    auto* loadRow = new QHBoxLayout;
    loadRow->setSpacing(2);
    loadRow->addWidget(makeButton("Command4", "Load structure", column, kCommandWidth, 24));
    m_recentMapFiles = new RecentMapFilesButton(RecentMapFiles(m_services.openSettings), column);
    m_recentMapFiles->setFixedSize(18, 24);
    loadRow->addWidget(m_recentMapFiles);
    loadRow->addStretch(1);
    layout->addLayout(loadRow);
    layout->addWidget(makeButton("Command3", "Save structure", column, kCommandWidth, 24));
    layout->addWidget(makeButton("Command14", "Suck in Vb menus", column, kCommandWidth, 24));
    layout->addSpacing(16);
    QWidget* generatorPanel = buildGeneratorPanel();
    layout->addWidget(generatorPanel);
    layout->addSpacing(4);
    m_previewButton = new PreviewButton(column);
    m_previewButton->setFixedSize(kCommandWidth, 24);
    layout->addWidget(m_previewButton);
    layout->addSpacing(8);

    QPushButton* help = makeButton("Command12", "?", column, kCommandWidth, 41);
    help->setFont(QFont(u"MS Sans Serif"_s, 24));
    layout->addWidget(help);
    layout->addSpacing(6);
    layout->addWidget(makeButton("Command11", "Exit", column, kCommandWidth, 21));
    layout->addSpacing(6);
    m_codePageButton = new CodePageButton(
        popupMenus(), [this] { return mayStartCommand(); }, column);
    m_codePageButton->setFixedSize(kCommandWidth, 21);
    layout->addWidget(m_codePageButton);
    m_codeTargetButton = new CodeTargetButton(
        popupMenus(), [this] { return mayStartCommand(); }, column);
    m_codeTargetButton->setFixedSize(kCommandWidth, 21);
    m_codeTargetButton->showTarget(m_generators->target());
    layout->addWidget(m_codeTargetButton);
    layout->addStretch(1);
    fitCaptions(*column, *generatorPanel, *m_recentMapFiles);
    return column;
}

QWidget* MainWindow::buildGeneratorPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(u"Picture5"_s);
    panel->setFixedHeight(161);
    panel->setAutoFillBackground(true);
    QPalette grey = panel->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    panel->setPalette(grey);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(kGeneratorPanelMargin, kGeneratorPanelMargin, kGeneratorPanelMargin, 0);
    layout->setSpacing(3);
    struct Generator {
        const char* name;
        const char* caption;
        const char* toolTip;
    };
    const Generator generators[] = {
        {"Command1", "Private declares", "Paste this into declaration section of new form. "},
        {"Command8", "Public Declares ..",
         "Declarations ready to be pasted into module.Once u have mod. u yust need 'Generate code' button."},
        {"Command10", "Generate Code",
         "Paste code direct under event where you want POPUPmenu to appear, i.e. Command1_Click. Must have module "
         "with pub declares."},
        {"Command15", "Make replacement", nullptr},
        {"Command17", "Vb Sucker", nullptr},
        {"Command19", "Sys Twister", nullptr},
    };
    for (const auto& generator : generators) {
        QPushButton* button = makeButton(generator.name, generator.caption, panel, kGeneratorWidth, 21);
        if (generator.toolTip)
            button->setToolTip(QString::fromUtf8(generator.toolTip));
        layout->addWidget(button);
    }
    layout->addStretch(1);
    m_vbSucker = panel->findChild<QPushButton*>(u"Command17"_s);
    m_vbSucker->setEnabled(false);
    m_sysTwister = panel->findChild<QPushButton*>(u"Command19"_s);
    return panel;
}

QWidget* MainWindow::buildStructureLists() {
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 8, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(0);
    const char* headings[] = {"Structure building box", "Item type", "Item state", "Pic"};
    const int stretches[] = {6, 1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(redLabel(u"Label1(%1)"_s.arg(i), headings[i], area), 0, i);
        auto* view = new QListView(area);
        view->setObjectName(u"List%1"_s.arg(i + 1));
        view->setModel(m_model.get());
        view->setModelColumn(i);
        // Every row has the same height, which keeps a list of 31 768 rows quick to lay out.
        view->setUniformItemSizes(true);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_lists[static_cast<std::size_t>(i)] = view;
        grid->addWidget(view, 1, i);
        grid->setColumnStretch(i, stretches[i]);
    }
    grid->setRowStretch(1, 1);
    m_lintPanel = new LintPanel(*m_model, area);
    m_lintPanel->setFixedHeight(74);
    grid->setRowMinimumHeight(2, 4);
    grid->addWidget(m_lintPanel, 3, 0, 1, 4);

    // The two panels lie over the lists while they are shown: the behaviour panel over the whole of
    // them, the import panel in the middle of List1.
    m_behaviourPanel = new BehaviourPanel(
        *m_model, dialogs(), [this] { return ShowColorDialog(dialogs()); }, appFolder(), area);
    grid->addWidget(m_behaviourPanel, 0, 0, 4, 5);
    m_importPanel = new ImportPanel(area);
    // Laid out while hidden too, so that it is in its place the moment it shows.
    QSizePolicy kept = m_importPanel->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    m_importPanel->setSizePolicy(kept);
    m_importPanel->hide();
    grid->addWidget(m_importPanel, 1, 0, Qt::AlignCenter);
    return area;
}

void MainWindow::buildPictureHolder() {
    m_pictureHolder = new QWidget(this);
    m_pictureHolder->setObjectName(u"Picture6"_s);
    m_pictureHolder->hide();
    const auto hold = [this](const QString& name, const QPixmap& picture) {
        auto* label = new QLabel(m_pictureHolder);
        label->setObjectName(name);
        label->setPixmap(picture);
    };
    hold(u"SysTrayPic"_s, ProgramPictures::programIcon().pixmap(16, 16));
    for (int i = 0; i < 4; ++i)
        hold(u"MenuPicBoxSys0831066(%1)"_s.arg(i), ProgramPictures::systemMenuPicture(i));
    const ArrowDirection arrows[] = {ArrowDirection::Right, ArrowDirection::Left, ArrowDirection::Up,
                                     ArrowDirection::Down};
    for (int i = 0; i < 4; ++i)
        hold(u"MenuPicContainer(%1)"_s.arg(i), ProgramPictures::arrowPicture(arrows[i]));
}

void MainWindow::buildStructureEditor() {
    StructureEditorServices services;
    services.dialogs = m_services.dialogs;
    services.popupMenus = m_services.popupMenus;
    services.owner = this;
    services.programTitle = QString::fromUtf8(kProgramTitle);
    for (int i = 0; i < 4; ++i)
        services.moveArrows[static_cast<std::size_t>(i)] = heldPicture(u"MenuPicContainer(%1)"_s.arg(i));
    services.mayStartCommand = [this] { return mayStartCommand(); };
    m_editor = std::make_unique<StructureEditor>(*m_model, m_lists, *m_behaviourPanel, std::move(services));

    UndoHistory& history = m_editor->history();
    // While the import panel waits for a choice, the import is under way: its Cancel puts back the
    // identity it found, which an undo in between would have changed.
    history.setMayRun([this] { return mayStartCommand() && !m_importPanel->isVisible(); });
    auto* grid = static_cast<QGridLayout*>(m_lists[0]->parentWidget()->layout());
    grid->addWidget(makeUndoButtons(history.undoAction(), history.redoAction(), m_lists[0]->parentWidget()), 1, 4,
                    Qt::AlignTop);
    // The find bar lies over the lists' headings while it is open.
    m_findBar = new FindBar(*m_model, m_editor->lists(), *m_lists[0], m_lists[0]->parentWidget());
    grid->addWidget(m_findBar, 0, 0, 1, 4);
    addAction(&m_findBar->openAction());
    m_behaviourPanel->raise();
    m_importPanel->raise();

    connect(m_lintPanel, &LintPanel::rowActivated, this, [this](int row) { m_editor->lists().selectInAll(row); });
    m_previewer = std::make_unique<MenuPreviewer>(
        *m_model, *m_previewButton,
        MenuPreviewerServices{m_services.dialogs, m_services.popupMenus, this, [this] { return mayStartCommand(); }});
}

QPixmap MainWindow::heldPicture(const QString& name) const {
    const auto* label = m_pictureHolder->findChild<QLabel*>(name);
    return label ? label->pixmap() : QPixmap();
}

void MainWindow::connectCommands() {
    // No button starts its command while another command runs.
    const auto on = [this](const char* name, std::function<void()> handler) {
        connect(findChild<QPushButton*>(QString::fromUtf8(name)), &QPushButton::clicked, this,
                [this, handler = std::move(handler)] {
                    if (mayStartCommand())
                        handler();
                });
    };
    on("Command4", [this] { m_files->loadStructure(); });
    on("Command3", [this] { m_files->saveStructure(); });
    on("Command14", [this] { m_import->suckInVbMenus(); });
    on("Command15", [this] { m_generators->makeReplacement(); });
    on("Command17", [this] { m_generators->vbSucker(); });
    on("Command19", [this] { m_generators->sysTwister(); });
    on("Command12", [this] { m_furniture->showHelp(); });
    on("Command11", [this] { close(); });
    on("Command10", [this] { m_generators->generateCode(CodeMode::NormalCode); });
    on("Command1", [this] { m_generators->declarations(DeclarationsVisibility::Private); });
    on("Command8", [this] { m_generators->declarations(DeclarationsVisibility::Public); });
    connect(m_output, &OutputPanel::viewerClicked, this, [this](int index) {
        if (mayStartCommand())
            m_generators->showOutputFile(index);
    });
    connect(m_output, &OutputPanel::enlargeClicked, this, [this] { m_furniture->toggleOutputSize(); });
    connect(m_output, &OutputPanel::voteClicked, this, [this] { m_furniture->voteLink(); });
    connect(m_importPanel, &ImportPanel::entryChosen, this, [this](int position) {
        if (mayStartCommand())
            m_import->importChosenMenu(position);
    });
    connect(m_importPanel, &ImportPanel::cancelled, this, [this] { m_import->cancelImport(); });
    connect(m_recentMapFiles, &RecentMapFilesButton::chosen, this, [this](const QString& path) {
        if (mayStartCommand())
            m_files->loadRecentMapFile(path);
    });
    connect(m_codePageButton, &CodePageButton::chosen, this, [this](const CodePage* page) {
        if (mayStartCommand())
            m_furniture->chooseCodePage(*page);
    });
    connect(m_codeTargetButton, &CodeTargetButton::chosen, this, [this](CodeTarget target) {
        if (mayStartCommand())
            m_generators->chooseTarget(target);
    });

    // The keys of the commands every program has: they press the command's button.
    const auto pressedBy = [this](const QKeySequence& keys, const char* name) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        QPushButton* target = findChild<QPushButton*>(QString::fromUtf8(name));
        connect(shortcut, &QShortcut::activated, target, [target] {
            if (target->isVisible() && target->isEnabled())
                target->click();
        });
    };
    pressedBy(QKeySequence(Qt::CTRL | Qt::Key_O), "Command4");
    pressedBy(QKeySequence(Qt::CTRL | Qt::Key_S), "Command3");
    pressedBy(QKeySequence(Qt::Key_F1), "Command12");
}

QRect MainWindow::helpArea() const {
    // Right of the command column, from the window's top, so that the buttons stay in sight.
    constexpr int kGap = 8;
    constexpr QSize kLargest(760, 640);
    const QScreen* shownOn = screen();
    if (!shownOn)
        return {};
    const QRect screenArea = shownOn->availableGeometry();
    const int left = m_commandColumn->mapToGlobal(QPoint(m_commandColumn->width() + kGap, 0)).x();
    const int top = std::max(screenArea.top(), geometry().top());
    return QRect(left, top, std::min(kLargest.width(), screenArea.right() + 1 - left),
                 std::min(kLargest.height(), screenArea.bottom() + 1 - top));
}

// ---------------------------------------------------------------------------------------------------
// The window's own events

void MainWindow::placeAtLoad() {
    // The window's outer edges: at the top left corner, as wide as the screen and 25 pixels less
    // than its height.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QMargins frame = frameMargins();
    resize(area.width() - frame.left() - frame.right(),
           area.height() - kRoomBelowTheWindow - frame.top() - frame.bottom());
    move(area.topLeft());
}

QMargins MainWindow::frameMargins() const {
    return QMargins(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                    frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
}

void MainWindow::placeAgainOnceFramed() {
    // The window manager frames the window a moment after it is shown, and says nothing the
    // toolkit passes on: the frame is looked for a while. Without a window manager there is none.
    constexpr int kLookEveryMs = 25;
    constexpr int kLooks = 120;
    m_frameWatchTicks = 0;
    m_frameWatch.setInterval(kLookEveryMs);
    connect(&m_frameWatch, &QTimer::timeout, this, [this] {
        if (!frameMargins().isNull()) {
            m_frameWatch.stop();
            placeAtLoad();
            shareAtLoad();
        } else if (++m_frameWatchTicks >= kLooks) {
            m_frameWatch.stop();
        }
    });
    m_frameWatch.start();
}

void MainWindow::shareAtLoad() {
    const int total = m_splitter->height() - m_splitter->handleWidth();
    const int upperLeast = m_upperArea->minimumSizeHint().height();
    double share = 0.5;
    if (m_services.openSettings) {
        bool known = false;
        const double remembered = m_services.openSettings()->value(QString::fromUtf8(kOutputShareKey)).toDouble(&known);
        if (known && remembered > 0.0 && remembered < 1.0)
            share = remembered;
    }
    const int output = std::clamp(static_cast<int>(total * share), std::min(kOutputHeight, total),
                                  std::max(kOutputHeight, total - upperLeast));
    m_splitter->setSizes({total - output, output});
}

void MainWindow::rememberOutputShare() {
    if (!m_services.openSettings || m_outputEnlarged)
        return;
    const QList<int> sizes = m_splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (total <= 0)
        return;
    const std::unique_ptr<QSettings> settings = m_services.openSettings();
    settings->setValue(QString::fromUtf8(kOutputShareKey), static_cast<double>(sizes.value(1)) / total);
    settings->sync();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_placedAtLoad) {
        m_placedAtLoad = true;
        placeAtLoad();
        layout()->activate();
        shareAtLoad();
        placeAgainOnceFramed();
    }
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && m_services.hooks.SysMenuModify)
        m_services.hooks.SysMenuModify(*this);
    return QWidget::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The run's files would be left half written; the window closes once the run is over.
    if (m_generators->closeWhenOver()) {
        event->ignore();
        return;
    }
    if (!m_files->unsavedChangesAllowGoingOn()) {
        event->ignore();
        return;
    }
    // QueryUnload and Unload both put the default system menu back; the second call is harmless.
    for (int call = 0; call < 2; ++call) {
        if (m_services.hooks.SysMenuRestoreDefault)
            m_services.hooks.SysMenuRestoreDefault(*this);
    }
    m_furniture->closeHelp();
    const QRect lastRectangle = frameGeometry();
    hide();
    // The own system menu's close entry has played the effect already.
    if (!m_closedFromSystemMenu && m_services.hooks.PlayClosingEffect)
        m_services.hooks.PlayClosingEffect(lastRectangle);
    event->accept();
}

} // namespace mz
