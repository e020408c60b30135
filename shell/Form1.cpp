/*
 * Builds the program's main window and carries out its commands on one StructureModel, which the
 * four lists, the lint panel, the editor and the previewer share. Button clicks go through
 * mayStartCommand, so that a command does not start inside a running generator. File commands take
 * the structure's identity before a dialog can change it and put it back when the load or import
 * fails. The generators share runGenerator, which shows their text, warnings and closing message
 * and then performs a close that was asked for meanwhile. An import spans several calls:
 * suckInVbMenus fills PendingImport, and importChosenMenu or cancelImport empties it.
 */
#include "shell/Form1.h"

#include "codegen/OutputSet.h"
#include "core/MapFile.h"
#include "core/PathText.h"
#include "editor/CodePageText.h"
#include "editor/LintPanel.h"
#include "editor/MenuPreviewer.h"
#include "editor/ParallelLists.h"
#include "editor/PreviewButton.h"
#include "editor/StructureEditor.h"
#include "editor/UndoHistory.h"
#include "formimport/FormFile.h"
#include "formimport/FormMenuImport.h"
#include "formimport/FormMenuScan.h"
#include "formimport/ImportMessages.h"
#include "formimport/ReplacementCode.h"
#include "formimport/VBMenuSuckedCode.h"
#include "shell/CodePageButton.h"
#include "shell/CommonDialogs.h"
#include "shell/HelpWindow.h"
#include "shell/ImportPanel.h"
#include "shell/OutputPanel.h"
#include "shell/ProgramPictures.h"
#include "shell/RecentMapFilesButton.h"
#include "shell/UndoButtons.h"
#include "shell/VoteAddress.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace mz {

// What an import keeps between the reading of a form file and the choice of a menu in the import
// panel. The form and the scan are set together and reset together, so importChosenMenu does
// nothing when either is absent. The identity and caption are those from before the first file
// dialog, and cancelImport puts them back.
struct Form1::PendingImport {
    std::optional<FormFile> form;
    std::optional<FormMenuScan> scan;
    MapIdentity identityBefore;
    std::string captionBefore;
};

// The state that an import changes beside the structure's rows. Undo and redo each hold two of
// these by value, one for either side of the import, and restoreImportedState moves between them.
// List7 is the list that generateCode hands over as heads in the VBMenuSuckedCode mode.
struct Form1::ImportedState {
    MapIdentity identity;
    std::string caption;
    std::vector<std::string> List7;
};

namespace {

constexpr const char* kUnsavedChangesQuestion =
    "The menu structure has changes that are not saved in a map file. Save them first?";

// The object name is more than a label: connectCommands and buildCommandColumn find the buttons by
// it, so a renamed button must be renamed there too. The fixed width is a starting value that
// fitCaptions may raise.
QPushButton* makeButton(const char* name, const char* caption, QWidget* parent, int width, int height) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFixedSize(width, height);
    return button;
}

QLabel* redLabel(const QString& name, const char* text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet("color: #FF0000;");
    return label;
}

// The widths the form was designed with: the buttons of the command column, and those of the grey
// generator panel inside it, 8 pixels in from each of its edges.
constexpr int kCommandWidth = 105;
constexpr int kGeneratorWidth = 97;
constexpr int kGeneratorPanelMargin = 8;

// Starts from the designed width, so the result can grow but never falls below it, and an empty
// list gives the designed width itself.
int widthForCaptions(const QList<QPushButton*>& buttons, int designed) {
    int width = designed;
    for (const QPushButton* button : buttons)
        width = std::max(width, button->sizeHint().width());
    return width;
}

// The designed widths fit the captions in the font the form was made for; in a wider one "Make
// replacement" or "Suck in Vb menus" would be cut. The buttons of each group take the width of the
// widest caption, so that the column keeps its straight edges, and the panel and the column widen
// with them.
void fitCaptions(QWidget& column, QWidget& generatorPanel, QWidget& recentFiles) {
    // The generator buttons are grandchildren of the column. A recursive search from the column
    // would take them as well and give them the command width, which is too wide for their panel.
    const QList<QPushButton*> generators = generatorPanel.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    const QList<QPushButton*> commands = column.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    const int generatorWidth = widthForCaptions(generators, kGeneratorWidth);
    // The lower bound keeps the designed 8-pixel difference between the two groups. With
    // generators at 97 it is 105; if a caption pushes them to 120, the commands take at least 128.
    // The panel then becomes 136 wide and the column 128 + 2 + 18 = 148, which leaves room for the
    // recent files button and the gap before it.
    const int commandWidth =
        widthForCaptions(commands, std::max(kCommandWidth, generatorWidth + kCommandWidth - kGeneratorWidth));
    for (QPushButton* button : generators)
        button->setFixedWidth(generatorWidth);
    for (QPushButton* button : commands)
        button->setFixedWidth(commandWidth);
    generatorPanel.setFixedWidth(generatorWidth + 2 * kGeneratorPanelMargin);
    column.setFixedWidth(std::max(generatorPanel.width(), commandWidth + 2 + recentFiles.width()));
}

std::filesystem::path pathOf(const QString& chosen) {
    return std::filesystem::path(chosen.toStdString());
}

} // namespace

// Fills in just the functions that the caller left empty, so a caller can replace the browser or
// the clipboard with its own. The constructor does not call this; it takes the services as they
// are given.
Form1Services withDesktopDefaults(Form1Services services) {
    if (!services.openAddress)
        services.openAddress = [](const QUrl& address) { return QDesktopServices::openUrl(address); };
    if (!services.setClipboardText)
        services.setClipboardText = [](const QString& text) { QGuiApplication::clipboard()->setText(text); };
    return services;
}

// The remembered code page is initialised from m_services, not from the parameter, which has been
// moved from by then. m_services must therefore stay declared ahead of it in the class.
Form1::Form1(Form1Services services)
    : QWidget(nullptr), m_services(std::move(services)), m_structure(std::make_unique<StructureModel>()),
      m_rememberedCodePage(m_services.openSettings), m_import(std::make_unique<PendingImport>()) {
    setObjectName("Form1");
    // A code page given by the services wins over the remembered one, and with neither the model
    // keeps its own. The codePageChanged signal is not connected yet, so the call to showCodePage
    // at the end of the constructor brings the controls into line.
    if (const CodePage* page = m_services.codePage ? m_services.codePage : m_rememberedCodePage.read())
        m_structure->setCodePage(*page);
    setCaption(kWindowCaption);
    setWindowIcon(ProgramPictures::programIcon());
    // The form was laid out for an 8-point font; the captions fit the designed button widths in it.
    QFont designed = font();
    // Set before the controls are built: they inherit the font from the window, and fitCaptions
    // measures their captions while building. A later change would leave widths that were measured
    // in another font.
    designed.setPointSize(8);
    setFont(designed);
    // 9480 x 6615 twips as designed; the window is made as large as the screen at load.
    resize(632, 441);
    // The order matters. connectCommands looks up buttons that must exist, and the editor and
    // previewer take the lists, the frame, the held pictures and the preview button that
    // buildControls makes. showCodePage comes last because it writes to the code page button, the
    // output panel and the import panel.
    buildControls();
    connectCommands();
    buildStructureEditor();
    showCodePage();
}

// Defaulted here, where PendingImport is a complete type, because the smart pointer that owns it
// needs the full definition to delete it.
Form1::~Form1() = default;

// Counts from 0, so List1 is index 0 and List4 is index 3. The checked at() throws for an index
// outside the range; a negative one becomes a huge number in the cast and is caught the same way.
QListView& Form1::list(int index) const {
    return *m_lists.at(static_cast<std::size_t>(index));
}

// ---------------------------------------------------------------------------------------------------
// Controls

void Form1::buildControls() {
    m_upperArea = new QWidget(this);
    auto* upper = new QHBoxLayout(m_upperArea);
    upper->setContentsMargins(0, 0, 0, 0);
    upper->setSpacing(0);
    upper->addWidget(buildCommandColumn());
    m_listArea = buildStructureLists();
    upper->addWidget(m_listArea, 1);

    m_output = new OutputPanel(m_services.setClipboardText, this);
    // toggleOutputSize sets the same 105 pixels when the panel goes back to its normal size, so
    // the two values must change together.
    m_output->setFixedHeight(105);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_upperArea, 1);
    layout->addWidget(m_output);

    // The frame and the import panel are children of the window but belong to no layout, because
    // they lie over the other controls. placeOverlays gives them their positions, so a change that
    // moves the lists must lead to a call of it.
    m_frame7 = new QGroupBox("General menu behaviour settings", this);
    m_frame7->setObjectName("Frame7");
    m_frame7->setAutoFillBackground(true);
    m_frame7->setStyleSheet("QGroupBox#Frame7 { background-color: #000000; color: #FF0000; }"
                            "QGroupBox#Frame7::title { color: #FF0000; }");
    m_frame7->hide();

    m_importPanel = new ImportPanel(this);
    m_importPanel->hide();

    buildPictureHolder();
}

QWidget* Form1::buildCommandColumn() {
    auto* column = new QWidget(this);
    // Wide enough for the recent map files' drop-down beside "Load structure".
    column->setFixedWidth(kCommandWidth + 20);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window's system menu is a menu of the program's own, opened from the window icon at the
    // top-left corner as it would be from the caption.
    m_systemMenuButton = new QToolButton(column);
    m_systemMenuButton->setObjectName("SystemMenuButton");
    m_systemMenuButton->setAutoRaise(true);
    m_systemMenuButton->setFocusPolicy(Qt::NoFocus);
    m_systemMenuButton->setIcon(ProgramPictures::programIcon());
    m_systemMenuButton->setIconSize(QSize(16, 16));
    m_systemMenuButton->setFixedSize(20, 20);
    m_systemMenuButton->setToolTip("Window menu (Alt+Space)");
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
    layout->addWidget(makeButton("Command3", "Save structure", column, 105, 24));
    layout->addWidget(makeButton("Command14", "Suck in Vb menus", column, 105, 24));
    layout->addSpacing(16);

    m_generatorPanel = new QWidget(column);
    m_generatorPanel->setObjectName("Picture5");
    // The designed 113 is 97 for the buttons plus 8 on either side. fitCaptions may widen the
    // panel later but leaves the height of 161 alone.
    m_generatorPanel->setFixedSize(113, 161);
    m_generatorPanel->setAutoFillBackground(true);
    QPalette grey = m_generatorPanel->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    m_generatorPanel->setPalette(grey);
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
    // The panel has no layout, so the table's order is the order on the screen. The tops run 8,
    // 32, 56, 80, 104 and 128, and the last button ends at 149 within the panel's 161. Another
    // entry would end at 173 and need a taller panel.
    int top = 8;
    for (const auto& generator : generators) {
        QPushButton* button = makeButton(generator.name, generator.caption, m_generatorPanel, kGeneratorWidth, 21);
        button->move(kGeneratorPanelMargin, top);
        if (generator.toolTip)
            button->setToolTip(generator.toolTip);
        top += 24;
    }
    m_vbSucker = m_generatorPanel->findChild<QPushButton*>("Command17");
    // Off until an import has written the carried code that this command uses. importChosenMenu
    // switches it on, and vbSucker switches it off again at each use.
    m_vbSucker->setEnabled(false);
    m_sysTwister = m_generatorPanel->findChild<QPushButton*>("Command19");
    layout->addWidget(m_generatorPanel);
    layout->addSpacing(4);
    m_previewButton = new PreviewButton(column);
    m_previewButton->setFixedSize(105, 24);
    layout->addWidget(m_previewButton);
    layout->addSpacing(8);

    QPushButton* help = makeButton("Command12", "?", column, 105, 41);
    help->setFont(QFont("MS Sans Serif", 24));
    layout->addWidget(help);
    layout->addSpacing(6);
    layout->addWidget(makeButton("Command11", "Exit", column, 105, 21));
    layout->addSpacing(6);
    m_codePageButton = new CodePageButton(
        popupMenus(), [this] { return mayStartCommand(); }, column);
    m_codePageButton->setFixedSize(105, 21);
    layout->addWidget(m_codePageButton);
    layout->addStretch(1);
    // Must come after the last button has been added, since it looks at the children present now.
    // A button made later would keep its designed width and break the straight edge.
    fitCaptions(*column, *m_generatorPanel, *m_recentMapFiles);
    return column;
}

QWidget* Form1::buildStructureLists() {
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 8, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(0);
    const char* headings[] = {"Structure building box", "Item type", "Item state", "Pic"};
    const int stretches[] = {6, 1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(redLabel(QString("Label1(%1)").arg(i), headings[i], area), 0, i);
        auto* view = new QListView(area);
        view->setObjectName(QString("List%1").arg(i + 1));
        // The four views are columns 0 to 3 of one model, so a given row is the same menu item in
        // each of them, and a change to the model reaches them all without any copying between
        // lists.
        view->setModel(m_structure.get());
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
    m_lintPanel = new LintPanel(*m_structure, area);
    m_lintPanel->setFixedHeight(74);
    // Row 2 holds no widget and is a 4-pixel gap between the lists and the lint panel, which spans
    // the four list columns. Column 4 stays free here and is taken by placeUndoButtons.
    grid->setRowMinimumHeight(2, 4);
    grid->addWidget(m_lintPanel, 3, 0, 1, 4);
    return area;
}

// A hidden store of pictures, each kept in a label under a name. heldPicture reads them back by
// that name, so the names here and in buildStructureEditor have to agree.
void Form1::buildPictureHolder() {
    m_pictureHolder = new QWidget(this);
    m_pictureHolder->setObjectName("Picture6");
    m_pictureHolder->hide();
    const auto hold = [this](const QString& name, const QPixmap& picture) {
        auto* label = new QLabel(m_pictureHolder);
        label->setObjectName(name);
        label->setPixmap(picture);
    };
    hold("SysTrayPic", ProgramPictures::programIcon().pixmap(16, 16));
    for (int i = 0; i < 4; ++i)
        hold(QString("MenuPicBoxSys0831066(%1)").arg(i), ProgramPictures::systemMenuPicture(i));
    // The position in this array becomes the number in the label's name and then the index in the
    // editor's moveArrows: 0 is right, 1 left, 2 up and 3 down. Reordering it would put the wrong
    // arrow on a move command.
    const ArrowDirection arrows[] = {ArrowDirection::Right, ArrowDirection::Left, ArrowDirection::Up,
                                     ArrowDirection::Down};
    for (int i = 0; i < 4; ++i)
        hold(QString("MenuPicContainer(%1)").arg(i), ProgramPictures::arrowPicture(arrows[i]));
}

void Form1::buildStructureEditor() {
    StructureEditorServices services;
    services.dialogs = m_services.dialogs;
    services.popupMenus = m_services.popupMenus;
    services.owner = this;
    services.appFolder = m_services.appFolder;
    services.programTitle = kProgramTitle;
    services.showColorDialog = [this] { return ShowColorDialog(dialogs()); };
    for (int i = 0; i < 4; ++i)
        services.moveArrows[static_cast<std::size_t>(i)] = heldPicture(QString("MenuPicContainer(%1)").arg(i));
    services.mayStartCommand = [this] { return mayStartCommand(); };
    m_editor = std::make_unique<StructureEditor>(*m_structure, m_lists, *m_frame7, std::move(services));
    // Needs m_editor, whose history supplies the undo and redo actions, so it cannot move above
    // the line that creates the editor.
    placeUndoButtons();
    connect(m_lintPanel, &LintPanel::rowActivated, this, [this](int row) { m_editor->lists().selectInAll(row); });
    m_previewer = std::make_unique<MenuPreviewer>(
        *m_structure, *m_previewButton,
        MenuPreviewerServices{m_services.dialogs, m_services.popupMenus, this, [this] { return mayStartCommand(); }});
}

void Form1::placeUndoButtons() {
    UndoHistory& history = m_editor->history();
    // While the import panel waits for a choice, the import is under way: its Cancel puts back the
    // identity it found, which an undo in between would have changed.
    history.setMayRun([this] { return mayStartCommand() && !m_importPanel->isVisible(); });
    // The cast is unchecked and relies on buildStructureLists giving this area a QGridLayout. With
    // another kind of layout there, the behaviour would be undefined.
    auto* grid = static_cast<QGridLayout*>(m_listArea->layout());
    grid->addWidget(makeUndoButtons(history.undoAction(), history.redoAction(), m_listArea), 1, 4, Qt::AlignTop);
}

// An unknown name gives a null pixmap instead of a failure, so a misspelt name shows up as a
// missing picture.
QPixmap Form1::heldPicture(const QString& name) const {
    const auto* label = m_pictureHolder->findChild<QLabel*>(name);
    return label ? label->pixmap() : QPixmap();
}

void Form1::placeAtLoad() {
    // The window's outer edges: at the top left corner, as wide as the screen and 25 pixels less
    // than its height.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // resize() sets the inner size while move() places the outer corner, so the frame's thickness
    // has to be taken off. On a 1920 x 1080 screen with a frame of 8 left, 8 right, 31 top and 8
    // bottom, the inner size is 1904 x 1016, and the outer height is 1055, which is 25 less than
    // the screen. If the frame is not known yet, the margins are 0.
    const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    resize(area.width() - frame.left() - frame.right(), area.height() - 25 - frame.top() - frame.bottom());
    move(area.topLeft());
}

void Form1::placeOverlays() {
    // The behaviour panel lies over the four lists; the import panel is centred on List1.
    const QRect lists(m_listArea->mapTo(this, QPoint(0, 0)), m_listArea->size());
    // It covers the whole of them, and never shrinks below its designed 481 x 345 pixels, in which
    // its controls lie.
    m_frame7->setGeometry(lists.left(), lists.top(), std::max(lists.width(), 481), std::max(lists.height(), 345));
    // Centres the panel by its own middle: a list that starts at 130 and is 400 wide, with a panel
    // of 200, gives 130 + 200 - 100 = 230. mapTo turns the list's corner into window coordinates,
    // because the panel is a child of the window and not of the list area.
    const QRect list1(m_lists[0]->mapTo(this, QPoint(0, 0)), m_lists[0]->size());
    m_importPanel->move(list1.left() + list1.width() / 2 - m_importPanel->width() / 2,
                        list1.top() + list1.height() / 2 - m_importPanel->height() / 2);
    // The behaviour frame covers the same lists, so the import panel is lifted above it; otherwise
    // it could wait for a choice while hidden behind the frame.
    m_importPanel->raise();
}

void Form1::showEvent(QShowEvent* event) {
    // Done at the first show only. Later shows, for example after the window was hidden, keep the
    // size and place that the user gave it.
    if (!m_placedAtLoad) {
        m_placedAtLoad = true;
        placeAtLoad();
    }
    QWidget::showEvent(event);
    placeOverlays();
}

// The resize in the constructor does not arrive here before the lists exist: Qt holds back the
// resize event of a hidden widget until it is about to be shown.
void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeOverlays();
}

// The hook runs at every activation of the window, not once, so whatever is plugged in must bear
// being called repeatedly. The event still goes on to QWidget afterwards.
bool Form1::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && m_services.hooks.SysMenuModify)
        m_services.hooks.SysMenuModify(*this);
    return QWidget::event(event);
}

void Form1::connectCommands() {
    // No button starts its command while another command runs.
    const auto on = [this](const char* name, std::function<void()> handler) {
        // The button is found by object name. For a name that matches nothing, connect gets a null
        // sender and makes no connection, so the command would simply never run.
        connect(findChild<QPushButton*>(name), &QPushButton::clicked, this, [this, handler = std::move(handler)] {
            if (mayStartCommand())
                handler();
        });
    };
    on("Command4", [this] { loadStructure(); });
    on("Command3", [this] { saveStructure(); });
    on("Command14", [this] { suckInVbMenus(); });
    on("Command15", [this] { makeReplacement(); });
    on("Command17", [this] { vbSucker(); });
    on("Command19", [this] { sysTwister(); });
    on("Command12", [this] { showHelp(); });
    // Exit passes the same gate as the other buttons, so a click during a run is dropped. A close
    // from the window's frame takes another path: closeEvent remembers it and runGenerator
    // performs it after the run.
    on("Command11", [this] { close(); });
    on("Command10", [this] { generateCode(CodeMode::NormalCode); });
    on("Command1", [this] { declarations(DeclarationsVisibility::Private); });
    on("Command8", [this] { declarations(DeclarationsVisibility::Public); });
    connect(m_output, &OutputPanel::viewerClicked, this, [this](int index) {
        if (mayStartCommand())
            showOutputFile(index);
    });
    // Enlarging the output and opening the vote address do not go through mayStartCommand, so they
    // also work while a generator lets events through. Neither may therefore come to change the
    // structure or the generated files.
    connect(m_output, &OutputPanel::enlargeClicked, this, &Form1::toggleOutputSize);
    connect(m_output, &OutputPanel::voteClicked, this, &Form1::voteLink);
    connect(m_importPanel, &ImportPanel::entryChosen, this, [this](int position) {
        if (mayStartCommand())
            importChosenMenu(position);
    });
    connect(m_importPanel, &ImportPanel::cancelled, this, &Form1::cancelImport);
    connect(m_recentMapFiles, &RecentMapFilesButton::chosen, this, [this](const QString& path) {
        if (mayStartCommand())
            loadRecentMapFile(path);
    });
    connect(m_codePageButton, &CodePageButton::chosen, this, [this](const CodePage* page) {
        if (mayStartCommand())
            chooseCodePage(*page);
    });
    // The controls follow the model's signal and not the button, so a code page set by another
    // route shows up as well. That is why chooseCodePage does not call showCodePage itself.
    connect(m_structure.get(), &StructureModel::codePageChanged, this, &Form1::showCodePage);
}

// ---------------------------------------------------------------------------------------------------
// Shared pieces of the commands

void Form1::message(const std::string& text, const std::string& title) {
    dialogs().message(QString::fromStdString(text),
                      title.empty() ? QString(kProgramTitle) : QString::fromStdString(title));
}

void Form1::setCaption(std::string codePageCaption) {
    // The caption is kept as code page bytes and decoded just for the title. After a change of
    // page, showCodePage passes m_caption back in and the same bytes are decoded anew. The
    // parameter is taken by value, so handing in the member itself is fine.
    m_caption = std::move(codePageCaption);
    setWindowTitle(fromCodePage(m_caption, m_structure->codePage()));
}

void Form1::chooseCodePage(const CodePage& page) {
    m_rememberedCodePage.store(page);
    m_structure->setCodePage(page);
}

void Form1::showCodePage() {
    const CodePage& page = m_structure->codePage();
    m_codePageButton->showCodePage(page);
    m_output->setCodePage(page);
    m_importPanel->setCodePage(page);
    setCaption(m_caption);
}

bool Form1::unsavedChangesAllowGoingOn() {
    // True means that the caller may replace the structure or close the window. Choosing to save
    // passes on the result of saveStructure, so a cancelled file dialog or a failed write stops
    // the caller just as Cancel does, and the changes stay in memory.
    if (!m_structure->structure().isModified())
        return true;
    switch (dialogs().askSaveDiscardCancel(kUnsavedChangesQuestion, kMessageTitle)) {
    case SaveChoice::Save:
        return saveStructure();
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        return false;
    }
    return false;
}

bool Form1::mayStartCommand() const {
    // A running generator lets pending events through, so a click can arrive in the middle of a
    // run. Without this test the second command would run nested inside the first, on the same
    // structure and output files.
    return !m_generatorRunning && !m_output->isFilling();
}

void Form1::runGenerator(const std::function<Result<GeneratorOutcome>(GeneratorContext&)>& run,
                         const char* thirdCaption) {
    // The viewer buttons go off before the checks, as every run starts.
    m_output->setViewers({}, thirdCaption);
    // The flag covers the run itself and is cleared before any message opens. While it is set,
    // mayStartCommand refuses new commands and closeEvent postpones a close instead of performing
    // it.
    m_generatorRunning = true;
    // The counter is passed by address and belongs to the window, so a value that the generator
    // leaves in it is still there at the next run. The code page is also handed over as a pointer
    // into the model, not as a copy.
    GeneratorContext context{m_services.appFolder, &m_checkVarCounter, [] { QCoreApplication::processEvents(); },
                             &m_structure->codePage()};
    auto outcome = run(context);
    m_generatorRunning = false;
    if (!outcome)
        message(outcome.error().message, kMessageTitle);
    else
        present(*outcome, thirdCaption);
    // A close asked for during the run comes now, with its question about unsaved changes.
    if (std::exchange(m_closeAfterRun, false))
        close();
}

void Form1::present(const GeneratorOutcome& outcome, const char* thirdCaption) {
    // The caption of the third button is more than text: showOutputFile uses it to work out which
    // file to show. An outcome without a caption of its own keeps the one given for this kind of
    // run.
    m_output->setViewers(outcome.viewerEnabled,
                         QString::fromStdString(outcome.thirdButtonCaption.empty() ? std::string(thirdCaption)
                                                                                   : outcome.thirdButtonCaption));
    // An outcome of another kind leaves the text already in the output panel in place, while its
    // warnings and closing text are still shown.
    if (outcome.kind == GeneratorOutcome::Kind::Completed)
        m_output->showText(outcome.mainText);
    for (const auto& warning : outcome.warnings)
        message(warning, kMessageTitle);
    // The closing message, followed by the note on earlier code that a replacement set aside.
    if (const std::string closing = outcome.closingText(); !closing.empty())
        message(closing, outcome.title);
}

// ---------------------------------------------------------------------------------------------------
// "Load structure" and "Save structure"

void Form1::loadStructure() {
    if (!unsavedChangesAllowGoingOn())
        return;
    // Taken before the dialog, because the dialog records the chosen file in the structure.
    // loadMapFile puts this identity back if the file turns out to be unreadable.
    const MapIdentity before = m_structure->structure().identity();
    const QString chosen = ShowFileDialog(dialogs(), "Open", mapFileFilters(), QString::fromStdString(appFolder()),
                                          kFileDialogTitle, *m_structure);
    if (chosen.isEmpty())
        return;
    loadMapFile(chosen, before);
}

void Form1::loadRecentMapFile(const QString& path) {
    // A file that is gone is taken off the list at once: asking about unsaved changes first would be
    // for nothing.
    if (!QFileInfo(path).isFile()) {
        m_recentMapFiles->forget(path);
        message("The map file \"" + QDir::toNativeSeparators(path).toStdString() +
                    "\" no longer exists. It has been taken off the recent map files.",
                kMessageTitle);
        return;
    }
    if (!unsavedChangesAllowGoingOn())
        return;
    const MapIdentity before = m_structure->structure().identity();
    // As the open dialog records the file it gives.
    m_structure->setMapFilePath(toCodePageLossy(path, m_structure->codePage()));
    loadMapFile(path, before);
}

void Form1::loadMapFile(const QString& chosen, const MapIdentity& before) {
    auto loaded = LoadStructure(pathOf(chosen), toCodePageLossy(chosen, m_structure->codePage()),
                                m_structure->structure().settings(), m_structure->codePage());
    if (!loaded) {
        // A file that cannot be loaded leaves the structure, its identity included, as it was.
        m_structure->setIdentity(before);
        message(loaded.error().message, kMessageTitle);
        return;
    }
    // The structure goes in first, since the caption is made from its new identity. The file is
    // remembered last, so one that failed to load is not added to the recent files.
    m_structure->replaceStructure(std::move(*loaded));
    setCaption(mapWindowCaption(m_structure->structure().identity()));
    m_recentMapFiles->remember(chosen);
}

// Returns true only when the file has been written. The first attempt refuses to overwrite a file
// that is not a map file of the program's own; that one error leads to a question, and a yes to a
// second attempt that replaces the file. Any other error is reported and ends the command. The
// caption, the saved mark in the undo history and the recent files change only after success.
bool Form1::saveStructure() {
    const QString chosen = ShowFileDialog(dialogs(), "Save", mapFileFilters(), QString::fromStdString(appFolder()),
                                          kFileDialogTitle, *m_structure);
    if (chosen.isEmpty())
        return false;
    const std::string pathText = toCodePageLossy(chosen, m_structure->codePage());
    Status saved = m_structure->saveTo(pathOf(chosen), pathText, ForeignFilePolicy::Refuse);
    if (!saved && saved.error().code == ErrorCode::ForeignFile) {
        if (!dialogs().askYesNo(QString::fromStdString(saved.error().message), kMessageTitle))
            return false;
        saved = m_structure->saveTo(pathOf(chosen), pathText, ForeignFilePolicy::Replace);
    }
    if (!saved) {
        message(saved.error().message, kMessageTitle);
        return false;
    }
    setCaption(mapWindowCaption(m_structure->structure().identity()));
    m_editor->history().markSaved();
    m_recentMapFiles->remember(chosen);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// "Suck in Vb menus", the import panel and "Vb Sucker"

void Form1::suckInVbMenus() {
    // The command can be started again while the panel waits for a choice. The caption is then
    // already that of the import, so the state recorded the first time is kept and the question is
    // not repeated. Cancelling after several form files thus still leads back to the state before
    // the first.
    if (!m_importPanel->isVisible()) {
        if (!unsavedChangesAllowGoingOn())
            return;
        m_import->identityBefore = m_structure->structure().identity();
        m_import->captionBefore = m_caption;
    }
    m_importPanel->clearMenus();
    m_importPanel->hide();
    if (m_LastFormFolder.isEmpty())
        m_LastFormFolder = QString::fromStdString(appFolder());
    const QString chosen =
        ShowFileDialog(dialogs(), "Open", importFormFilters(), m_LastFormFolder, kFileDialogTitle, *m_structure);
    if (chosen.isEmpty()) {
        cancelImport();
        return;
    }
    const CodePage& codePage = m_structure->codePage();
    m_ImportFormPath = toCodePageLossy(chosen, codePage);
    m_LastFormFolder = fromCodePage(FolderOfPath(m_ImportFormPath, codePage), codePage);
    setCaption(importWindowCaption(FileNameOfPath(m_ImportFormPath, codePage)));

    // On failure the import is cancelled before the message opens, so the old caption and identity
    // are already back while the user reads it. The case without menus below follows the same
    // order.
    auto form = FormFile::read(pathOf(chosen));
    if (!form) {
        cancelImport();
        message(form.error().message, kMessageTitle);
        return;
    }
    FormMenuScan scan = FormMenuScan::of(*form);
    for (const UserMessage& warning : scanWarnings(*form, scan, codePage))
        message(warning.text, warning.title);
    if (scan.topLevel().empty()) {
        cancelImport();
        const UserMessage none = noMenusFoundMessage();
        message(none.text, none.title);
        return;
    }
    // Keeps the order of scan.topLevel(), because the panel reports a choice as a position in this
    // list and importChosenMenu passes that number straight to importTopLevelMenu.
    std::vector<ImportPanel::FoundMenu> found;
    for (const std::size_t index : scan.topLevel())
        found.push_back({scan.menus()[index].name, scan.menus()[index].caption});
    m_importPanel->listMenus(found);
    m_import->form = std::move(*form);
    m_import->scan = std::move(scan);
    placeOverlays();
    m_importPanel->show();
}

void Form1::importChosenMenu(int position) {
    if (!m_import->form || !m_import->scan)
        return;
    // A negative position stands for all menus together; 0 is the first top-level menu, 2 the
    // third. The sign has to be tested before the cast, which would turn -1 into a huge index.
    auto chosen = position < 0 ? importAllMenus(*m_import->scan)
                               : importTopLevelMenu(*m_import->scan, static_cast<std::size_t>(position));
    if (!chosen) {
        // The list stays open: another of its menus may be small enough.
        message(chosen.error().message, kMessageTitle);
        return;
    }
    FormMenuImport imported = std::move(chosen).value();
    // Built while imported.List7 still holds its entries; further down they are moved into the
    // import panel. The result is also copied into the redo function, so it has to outlive the
    // step.
    const CarriedCodeText carried = buildVBMenuSuckedCode(*m_import->form, imported.List7, m_structure->codePage());
    // The carried-code file goes first: when it cannot be written, nothing of the import is taken.
    if (Status written = writeVBMenuSuckedCode(appFolder(), carried); !written) {
        message(written.error().message, kMessageTitle);
        return;
    }
    {
        // The inner block limits the life of the step to the changes themselves. It is gone before
        // the messages below open, so nothing done while they are on the screen falls into it.
        UndoHistory::Step step = m_editor->history().begin("Suck in Vb menus");
        // The identity and caption come from the start of the import, not from now: by this time
        // the caption names the form file and the dialog may have changed the identity. List7 is
        // read here because setList7 is about to replace it.
        const ImportedState before{m_import->identityBefore, m_import->captionBefore, m_importPanel->List7()};
        m_vbSucker->setEnabled(true);
        m_importPanel->setList7(std::move(imported.List7));
        m_structure->setStructureRows(std::move(imported.rows));
        m_structure->setIdentity(identityAfterImport(m_structure->structure().identity(),
                                                     FileNameOfPath(m_ImportFormPath, m_structure->codePage()),
                                                     m_ImportFormPath));
        m_import->form.reset();
        m_import->scan.reset();
        m_importPanel->clearMenus();
        m_importPanel->hide();
        setCaption(kWindowCaption);
        const ImportedState after{m_structure->structure().identity(), m_caption, m_importPanel->List7()};
        // The states are captured by value, since the locals are long gone when the user undoes
        // the step.
        step.alsoOnUndo([this, before, after] {
            restoreImportedState(before, after);
            // The carried-code file is this import's, not the one of the rows given back.
            m_vbSucker->setEnabled(false);
        });
        step.alsoOnRedo([this, before, after, carried] {
            restoreImportedState(after, before);
            // Another import may have written its own carried code since.
            if (Status written = writeVBMenuSuckedCode(appFolder(), carried); !written) {
                message(written.error().message, kMessageTitle);
                return;
            }
            m_vbSucker->setEnabled(true);
        });
    }
    for (const auto& warning : carried.warnings)
        message(warning, kMessageTitle);
    const UserMessage done = importDoneMessage();
    message(done.text, done.title);
}

void Form1::restoreImportedState(const ImportedState& wanted, const ImportedState& leaving) {
    // Identity and caption go back only if they are still those that this step left behind. If
    // something in between has changed the identity, such as a save under another name, an undo
    // must not tie the structure to the earlier file again. List7 belongs to the rows and is
    // restored in either case.
    if (m_structure->structure().identity() == leaving.identity) {
        m_structure->setIdentity(wanted.identity);
        setCaption(wanted.caption);
    }
    m_importPanel->setList7(wanted.List7);
}

// Serves the panel's Cancel as well as a dismissed file dialog, an unreadable form and a form
// without menus. It relies on suckInVbMenus having recorded the earlier identity and caption. The
// rows, List7 and the state of "Vb Sucker" need no restoring, because an import changes them only
// once a menu has been chosen.
void Form1::cancelImport() {
    m_importPanel->clearMenus();
    m_importPanel->hide();
    m_import->form.reset();
    m_import->scan.reset();
    m_structure->setIdentity(m_import->identityBefore);
    setCaption(m_import->captionBefore);
}

void Form1::vbSucker() {
    m_vbSucker->setEnabled(false);
    generateCode(CodeMode::VBMenuSuckedCode);
}

// ---------------------------------------------------------------------------------------------------
// The generators and the viewer

void Form1::generateCode(CodeMode mode) {
    const std::vector<std::string> noHeads;
    // The empty list is a named local so that both branches are lvalues: the reference then binds
    // to the panel's list without a copy. Both lists outlive the run, because runGenerator calls
    // the lambda before it returns.
    const std::vector<std::string>& heads = mode == CodeMode::VBMenuSuckedCode ? m_importPanel->List7() : noHeads;
    runGenerator(
        [&](GeneratorContext& context) {
            return GeneratePopupMenuCode(m_structure->structure(), mode, heads, context);
        },
        kGeneralSectionCaption);
}

void Form1::makeReplacement() {
    // Asked first, so that a structure which cannot be used for a replacement is turned down
    // before the user has to choose a form file.
    if (auto refusal = replacementRefusal(m_structure->structure())) {
        message(refusal->message, kMessageTitle);
        return;
    }
    const UserMessage explanation = replacementExplanationMessage();
    message(explanation.text, explanation.title);
    const QString chosen = ShowFileDialog(dialogs(), "Open", replacementFormFilters(),
                                          QString::fromStdString(appFolder()), kFileDialogTitle, *m_structure);
    if (chosen.isEmpty())
        return;
    auto form = FormFile::read(pathOf(chosen));
    if (!form) {
        message(form.error().message, kMessageTitle);
        return;
    }
    auto code = findReplacementCode(*form, m_structure->structure().mapFileUniqueID());
    if (!code) {
        message(code.error().message, kMessageTitle);
        return;
    }
    // The code found in the form must be on disk before generateCode starts in the
    // CodeWithCodeFromFrm mode. When the file cannot be written, the command ends here and no
    // generator runs.
    if (Status written = writeAPIMenuSuckedCode(appFolder(), *code); !written) {
        message(written.error().message, kMessageTitle);
        return;
    }
    for (const auto& warning : code->warnings)
        message(warning, kMessageTitle);
    generateCode(CodeMode::CodeWithCodeFromFrm);
}

QPoint Form1::sysTwisterPoint() const {
    // Below the top of "Sys Twister" by 21 pixels, at its left edge.
    return mapToGlobal(m_sysTwister->mapTo(this, QPoint(0, 21)));
}

void Form1::sysTwister() {
    PopupMenu placement;
    placement.addItem(1002, "Erase and replace");
    placement.addItem(1001, "Insert at the start");
    placement.addItem(1000, "Add at the end");
    const int chosen = popupMenus().track(placement, sysTwisterPoint(), TrackAlignment::Left, this);
    std::optional<PlacementMode> mode;
    switch (chosen) {
    case 1002:
        mode = PlacementMode::EraseAndReplace;
        break;
    case 1001:
        mode = PlacementMode::Insert;
        break;
    case 1000:
        mode = PlacementMode::Add;
        break;
    // A result that is none of the three ids ends the command before the viewers are touched. It
    // also guarantees that mode holds a value when the lambda below dereferences it.
    default:
        return;
    }
    runGenerator(
        [&](GeneratorContext& context) { return GenerateSysMenuTwister(m_structure->structure(), *mode, context); },
        kFormQueryUnloadCaption);
}

void Form1::declarations(DeclarationsVisibility visibility) {
    // Runs outside runGenerator: the viewer buttons keep their state and a close is not postponed.
    // On failure the text in the output panel stays as it was.
    auto outcome = GenerateDeclarations(visibility, appFolder());
    if (!outcome) {
        message(outcome.error().message, kMessageTitle);
        return;
    }
    m_output->showText(outcome->text);
    message(outcome->message, outcome->title);
}

void Form1::showOutputFile(int index) {
    // The index alone does not settle the file, because the third button shows different files for
    // different generators; its current caption tells them apart. An empty name means that there
    // is nothing to show for this button.
    const std::string name = ShowOutputFileName(index, m_output->thirdCaption().toStdString());
    if (name.empty())
        return;
    if (Status shown = m_output->showFile(appFolder() / name); !shown)
        message(shown.error().message, kMessageTitle);
}

// ---------------------------------------------------------------------------------------------------
// The shell's own small commands

void Form1::toggleOutputSize() {
    // The output panel covers the whole window, or goes back to its place below the lists.
    m_outputEnlarged = !m_outputEnlarged;
    m_upperArea->setVisible(!m_outputEnlarged);
    if (m_outputEnlarged) {
        // setFixedHeight set both the minimum and the maximum, so both have to be released before
        // the layout can stretch the panel. Hiding the upper area then leaves it the whole window.
        m_output->setMinimumHeight(0);
        m_output->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        m_output->setFixedHeight(105);
    }
    layout()->activate();
}

void Form1::voteLink() {
    auto address = readVoteAddress(appFolder() / kVoteAddressFile);
    if (!address) {
        message(address.error().message, kMessageTitle);
        return;
    }
    // A missing openAddress function is reported like a failed opening, so a window built without
    // withDesktopDefaults still gives an answer.
    if (!m_services.openAddress || !m_services.openAddress(*address))
        message("The address \"" + address->toString().toStdString() + "\" could not be opened.", kMessageTitle);
}

// The help window is made at the first request and kept for later ones. It has both this window as
// parent and a smart pointer as owner; the pointer is a member and is destroyed before the QWidget
// base, so the help window has left the list of children before the parent deletes those.
void Form1::showHelp() {
    if (!m_help)
        m_help = std::make_unique<HelpWindow>(this);
    if (Status shown = m_help->showHelpFile(appFolder() / kHelpFile); !shown)
        message(shown.error().message, kMessageTitle);
}

void Form1::closeEvent(QCloseEvent* event) {
    // The run's files would be left half written; the window closes once the run is over.
    if (m_generatorRunning) {
        // Only notes the request. runGenerator calls close() when the run has ended, and this
        // handler then starts again from the top with the flag cleared.
        m_closeAfterRun = true;
        event->ignore();
        return;
    }
    if (!unsavedChangesAllowGoingOn()) {
        event->ignore();
        return;
    }
    // QueryUnload and Unload both put the default system menu back; the second call is harmless.
    for (int call = 0; call < 2; ++call) {
        if (m_services.hooks.SysMenuRestoreDefault)
            m_services.hooks.SysMenuRestoreDefault(*this);
    }
    if (m_help)
        m_help->close();
    // Read while the window is still on the screen with its frame; the effect starts from this
    // rectangle. The window is hidden before the hook runs, so the form itself is no longer
    // visible behind the moving box.
    const QRect lastRectangle = frameGeometry();
    hide();
    // The own system menu's close entry has played the effect already.
    if (!m_closedFromSystemMenu && m_services.hooks.PlayClosingEffect)
        m_services.hooks.PlayClosingEffect(lastRectangle);
    event->accept();
}

} // namespace mz
