/*
 * Builds the popup menu's settings panel from Qt widgets and keeps it in step with the settings
 * held by StructureModel. Data runs in a circle: a chosen option, colour or favourite goes through
 * changeSettings into the model, whose settingsChanged signal calls showSettings, which sets the
 * controls again. Two flags, m_showingSettings and m_listingFavourites, keep signals raised by the
 * panel's own updates from counting as user choices. Favourites are read from and written to
 * WorkDatabase, opened anew for each command through openDatabase. List entries carry the stored
 * name bytes beside the displayed text, and lookups and deletions go by those bytes.
 */
#include "editor/BehaviourPanel.h"

#include "core/MessageTitle.h"
#include "editor/CodePageText.h"
#include "editor/ColourValue.h"
#include "editor/Dialogs.h"
#include "editor/StructureModel.h"
#include "editor/TypedText.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace mz {
namespace {

constexpr const char* kReadMe1st =
    "This stuff works, but changes color of menus on all, opened windows, so as result when ur colorised menu "
    "poping up all windows slightly flicker which is ugly, but when ur menu closed, default settings are restored. "
    "So don't worry, it just looks a kind of non proffessional.";

/// The colour panel's back colour, as designed (&H00C0C0C0).
const QColor kColourPanelBack(0xC0, 0xC0, 0xC0);
/// The note's green, as designed; it lies on a strip of the black it was designed on, where it is readable.
const QColor kNoteGreen(0x80, 0xFF, 0x80);

// The container goes in as the last constructor argument, so Widget must take its parent there;
// that parent then owns the widget and deletes it. The object name matters beyond display:
// connectControls finds Command9 by it.
template <class Widget, class... Args>
Widget* makeControl(const QString& name, QWidget* container, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)..., container);
    widget->setObjectName(name);
    return widget;
}

/// A framed panel of options in the window's own colours (the frame around it has a red caption,
/// which its controls do not take), or on `backColour`.
QFrame* makePanel(const QString& name, QWidget* frame, std::optional<QColor> backColour = std::nullopt) {
    auto* panel = new QFrame(frame);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    QPalette colours = panel->palette();
    // A child widget inherits palette colours its parent has set, so without this line the panel's
    // options would take the group box's red text.
    colours.setColor(QPalette::WindowText, QGuiApplication::palette().color(QPalette::WindowText));
    if (backColour) {
        colours.setColor(QPalette::Window, *backColour);
        // Qt paints a plain child's Window colour only with this switched on. The panels made
        // without backColour leave it off and let the group box's own fill show through.
        panel->setAutoFillBackground(true);
    }
    panel->setPalette(colours);
    return panel;
}

/// The alignments of Option6(0), (1) and (2).
constexpr PopupAlignment kAlignments[] = {PopupAlignment::LeftDown, PopupAlignment::RightDown,
                                          PopupAlignment::CenterDown};

} // namespace

// The order of the steps matters: buildControls fills the pointers that connectControls and
// showSettings dereference, and the model's signals are connected only once the controls exist.
BehaviourPanel::BehaviourPanel(StructureModel& model, Dialogs& dialogs, std::function<std::int32_t()> showColorDialog,
                               std::filesystem::path appFolder, QWidget* parent)
    : QGroupBox(u"General menu behaviour settings"_s, parent), m_model(model), m_dialogs(dialogs),
      m_showColorDialog(std::move(showColorDialog)), m_appFolder(std::move(appFolder)) {
    setObjectName(u"Frame7"_s);
    // The panel covers the lists in the window's own colours; only its caption is red, as the
    // lists' headings are.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::red);
    setPalette(colours);
    setAutoFillBackground(true);
    // An explicitly hidden child stays hidden when its parent window is shown, so the panel
    // appears only when open() shows it.
    hide();
    buildControls();
    connectControls();
    connect(&m_model, &StructureModel::settingsChanged, this, &BehaviourPanel::showSettings);
    connect(&m_model, &StructureModel::codePageChanged, this, &BehaviourPanel::showFavouriteNames);
    // Until the user picks colours, the sample shows the system's button colours, and those are the
    // colours the structure holds (and a generator under user colours writes).
    BehaviourSettings start = m_model.structure().settings();
    const QPalette system = QGuiApplication::palette();
    start.menuBackColour = toColourValue(system.color(QPalette::Button));
    start.menuTextColour = toColourValue(system.color(QPalette::ButtonText));
    m_model.setStartSettings(start);
    // Called directly, so that the controls and the sample are filled at start without relying on
    // a signal from setStartSettings.
    showSettings();
}

// ---------------------------------------------------------------------------------------------------
// Controls

void BehaviourPanel::buildControls() {
    // The note stands on a line of its own below the caption, the three panels in a column of one
    // width under it and OK below them; the column is as wide as its captions need and centred.
    auto* note = makeControl<QLabel>(u"Label6"_s, this, u"Nothing here works for sys menu !"_s);
    QPalette green = note->palette();
    green.setColor(QPalette::Window, Qt::black);
    green.setColor(QPalette::WindowText, kNoteGreen);
    note->setPalette(green);
    note->setAutoFillBackground(true);
    note->setContentsMargins(6, 2, 6, 2);

    auto* ok = makeControl<QPushButton>(u"Command7"_s, this, u"OK"_s);
    ok->setMinimumWidth(ok->fontMetrics().horizontalAdvance(u"OK"_s) * 6);
    // OK only hides the panel. There is nothing left to apply, because each choice has already
    // gone into the model when it was made.
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);

    auto* column = new QVBoxLayout;
    column->addWidget(note, 0, Qt::AlignLeft);
    column->addWidget(buildAlignmentOptions());
    column->addWidget(buildTriggerOptions());
    column->addWidget(buildColourControls());
    column->addWidget(ok, 0, Qt::AlignHCenter);

    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(column);
    centred->addStretch(1);
    auto* frame = new QVBoxLayout(this);
    frame->addLayout(centred);
    frame->addStretch(1);

    // The controls take their places now, at the panel's own size, while the panel is still hidden:
    // the frame's layout places the three panels, and each panel's layout its controls.
    resize(sizeHint());
    // A hidden widget's layout is otherwise put off until it is shown. The outer layout must go
    // first, since it gives the three panels the sizes within which their own layouts then place
    // the controls.
    frame->activate();
    for (QWidget* panel : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (panel->layout())
            panel->layout()->activate();
}

// Radio buttons with the same parent exclude one another. Each group therefore needs a panel of
// its own: with one common parent, choosing a trigger would clear the chosen alignment.
QWidget* BehaviourPanel::buildAlignmentOptions() {
    QFrame* panel = makePanel(u"Picture3(0)"_s, this);
    auto* options = new QVBoxLayout(panel);
    const char* captions[] = {"PopUpMenu will appear to the left/down side where mouse will be clicked. ",
                              "PopUpMenu will appear to the right/down side where mouse will be clicked. ",
                              "PopUpMenu will appear to the center/down side where mouse will be clicked. "};
    for (int i = 0; i < 3; ++i) {
        auto* option = makeControl<QRadioButton>(u"Option6(%1)"_s.arg(i), panel, QString::fromUtf8(captions[i]));
        // The index ties three things together: the caption, the Option6 number and the entry of
        // kAlignments that connectControls and showSettings use. A change of order in one place
        // must be made in the others too.
        m_alignment[static_cast<std::size_t>(i)] = option;
        options->addWidget(option);
    }
    return panel;
}

QWidget* BehaviourPanel::buildTriggerOptions() {
    QFrame* panel = makePanel(u"Picture3(1)"_s, this);
    auto* options = new QVBoxLayout(panel);
    m_trigger[0] =
        makeControl<QRadioButton>(u"Option7(0)"_s, panel, u"PopUpMenu will be triggered with right click."_s);
    m_trigger[1] = makeControl<QRadioButton>(u"Option7(1)"_s, panel, u"PopUpMenu will be triggered with left click."_s);
    for (QRadioButton* option : m_trigger)
        options->addWidget(option);
    return panel;
}

QWidget* BehaviourPanel::buildColourControls() {
    // Three columns as designed: the colour options and dialogs, the favourites, the sample and the
    // favourites' buttons.
    QFrame* panel = makePanel(u"Picture3(2)"_s, this, kColourPanelBack);
    auto* grid = new QGridLayout(panel);
    m_colours[0] = makeControl<QRadioButton>(u"Option1(0)"_s, panel, u"Default colors"_s);
    m_colours[1] = makeControl<QRadioButton>(u"Option1(1)"_s, panel, u"Colorized by me"_s);
    grid->addWidget(m_colours[0], 0, 0);
    grid->addWidget(m_colours[1], 1, 0);
    grid->addWidget(makeControl<QLabel>(u"Label5(0)"_s, panel, u"Favourites:"_s), 0, 1);
    m_favourites = makeControl<QListWidget>(u"List5"_s, panel);
    m_favourites->setMinimumWidth(m_favourites->fontMetrics().averageCharWidth() * 20);
    // As tall as the three rows beside it, however many favourites there are.
    m_favourites->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    // Starts in row 1, under the Favourites label, and spans three rows and one column, so it ends
    // level with the buttons in row 3.
    grid->addWidget(m_favourites, 1, 1, 3, 1);
    grid->addWidget(makeControl<QPushButton>(u"Command9"_s, panel, u"ReadMe1st"_s), 0, 2);
    m_sample = makeControl<QLabel>(u"Label5(2)"_s, panel, u"Item text"_s);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setFrameShape(QFrame::Box);
    m_sample->setLineWidth(1);
    m_sample->setAutoFillBackground(true);
    grid->addWidget(m_sample, 1, 2);
    // The position in this table is also the button's number in its object name and in
    // m_colourButtons, by which connectControls assigns the actions. For example, entry 2 becomes
    // Command2(2) in row 2, column 2, and saves a combination.
    const struct {
        int row, column;
        const char* caption;
    } buttons[] = {{2, 0, "Get text color"},
                   {3, 0, "Get bkg color"},
                   {2, 2, "Save color combination"},
                   {3, 2, "Delete color combination"}};
    for (int i = 0; i < 4; ++i) {
        const auto& button = buttons[i];
        auto* made = makeControl<QPushButton>(u"Command2(%1)"_s.arg(i), panel, QString::fromUtf8(button.caption));
        m_colourButtons[static_cast<std::size_t>(i)] = made;
        grid->addWidget(made, button.row, button.column);
    }
    return panel;
}

void BehaviourPanel::connectControls() {
    // When one radio button replaces another, both emit toggled: the old one with false, the new
    // one with true. Only the true one counts as a choice, so a click changes the settings once.
    // The choose function is captured by value because the connection outlives this call.
    const auto onChosen = [this](QRadioButton* option, auto choose) {
        connect(option, &QRadioButton::toggled, this, [this, choose](bool on) {
            if (on && !m_showingSettings)
                changeSettings(choose);
        });
    };
    for (std::size_t i = 0; i < 3; ++i)
        onChosen(m_alignment[i], [alignment = kAlignments[i]](BehaviourSettings& s) { s.popupAlignment = alignment; });
    onChosen(m_trigger[0], [](BehaviourSettings& s) { s.triggerButton = TriggerButton::RightClick; });
    onChosen(m_trigger[1], [](BehaviourSettings& s) { s.triggerButton = TriggerButton::LeftClick; });
    // Going back to the default colours also overwrites both stored colours, so the sample shows
    // the defaults. Option1(1) changes the mode alone, and so starts from whatever colours the
    // settings hold at that moment.
    onChosen(m_colours[0], [](BehaviourSettings& s) {
        s.colourMode = ColourMode::DefaultColours;
        s.menuBackColour = kDefaultMenuBackColour;
        s.menuTextColour = kDefaultMenuTextColour;
    });
    onChosen(m_colours[1], [](BehaviourSettings& s) { s.colourMode = ColourMode::UserColours; });

    connect(m_colourButtons[0], &QPushButton::clicked, this, [this] { chooseColour(true); });
    connect(m_colourButtons[1], &QPushButton::clicked, this, [this] { chooseColour(false); });
    connect(m_colourButtons[2], &QPushButton::clicked, this, &BehaviourPanel::saveColourCombination);
    connect(m_colourButtons[3], &QPushButton::clicked, this, &BehaviourPanel::deleteColourCombination);
    // Reacts to keyboard selection as well as to the mouse. A click on a different entry raises
    // this signal and itemClicked, so chooseFavourite has to give the same result when it runs
    // twice in a row.
    connect(m_favourites, &QListWidget::itemSelectionChanged, this, &BehaviourPanel::chooseFavourite);
    // A click on the favourite that is already selected takes its colours again.
    connect(m_favourites, &QListWidget::itemClicked, this, &BehaviourPanel::chooseFavourite);
    // The button has no member of its own and is looked up by object name, so this name must match
    // the one given in buildColourControls.
    connect(findChild<QPushButton*>(u"Command9"_s), &QPushButton::clicked, this,
            [this] { message(QString::fromUtf8(kReadMe1st)); });
}

void BehaviourPanel::showSettings() {
    const BehaviourSettings& settings = m_model.structure().settings();
    // setChecked emits toggled at once, inside the call. Without the flag, the handlers would
    // write back into the model while the settings are being shown, and the one for the default
    // colours would replace the structure's colours with the defaults.
    m_showingSettings = true;
    for (std::size_t i = 0; i < 3; ++i) {
        if (kAlignments[i] == settings.popupAlignment)
            m_alignment[i]->setChecked(true);
    }
    // Only the button to be switched on is set; the group's exclusivity switches the other off.
    m_trigger[settings.triggerButton == TriggerButton::RightClick ? 0 : 1]->setChecked(true);
    const bool userColours = settings.colourMode == ColourMode::UserColours;
    m_colours[userColours ? 1 : 0]->setChecked(true);
    m_showingSettings = false;

    QPalette sample = m_sample->palette();
    sample.setColor(QPalette::Window, fromColourValue(settings.menuBackColour));
    sample.setColor(QPalette::WindowText, fromColourValue(settings.menuTextColour));
    m_sample->setPalette(sample);
    // The colours can be edited and the favourites used only under user colours. In default mode
    // the four buttons and the list are greyed out.
    for (QPushButton* button : m_colourButtons)
        button->setEnabled(userColours);
    m_favourites->setEnabled(userColours);
}

// Works on a copy and hands the whole set back, so that a change always passes through the model's
// setSettings. Nothing is redrawn here: the controls and the sample follow through
// settingsChanged.
void BehaviourPanel::changeSettings(const std::function<void(BehaviourSettings&)>& change) {
    BehaviourSettings settings = m_model.structure().settings();
    change(settings);
    m_model.setSettings(settings);
}

// ---------------------------------------------------------------------------------------------------
// Colours and favourites

void BehaviourPanel::open() {
    show();
    // Lifts the panel above its sibling widgets, which would otherwise cover it wherever they come
    // later in the stacking order.
    raise();
    listFavourites();
}

void BehaviourPanel::message(const QString& text) {
    m_dialogs.message(text, QString::fromUtf8(kMessageTitle));
}

// Reports a failure to the user itself, so callers simply return when they get nothing. The
// connection belongs to the caller and closes when the returned object is destroyed.
std::optional<WorkDatabase> BehaviourPanel::openDatabase() {
    auto database = WorkDatabase::open(m_appFolder);
    if (!database) {
        message(QString::fromStdString(database.error().message));
        return std::nullopt;
    }
    // WorkDatabase can be moved but not copied, so it has to be moved out of the result.
    return std::move(*database);
}

void BehaviourPanel::listFavourites() {
    // Clearing the list can drop a selection and so raise itemSelectionChanged; the flag makes
    // chooseFavourite ignore that. The list is emptied before the database is opened, so after a
    // failure it stays empty instead of showing old entries.
    m_listingFavourites = true;
    m_favourites->clear();
    if (auto database = openDatabase()) {
        auto all = database->favourites();
        if (!all) {
            message(QString::fromStdString(all.error().message));
        } else {
            for (const ColourFavourite& favourite : *all) {
                // Passing the list as parent both appends the entry and gives the list ownership,
                // so no addItem or delete is needed.
                auto* entry = new QListWidgetItem(fromCodePage(favourite.Name, m_model.codePage()), m_favourites);
                // The stored bytes, so that the favourite is found again whatever the display made of them.
                entry->setData(Qt::UserRole, QByteArray::fromStdString(favourite.Name));
            }
        }
    }
    m_listingFavourites = false;
}

// Decodes the names again from the bytes kept in the entries. This needs no database access and
// leaves the selection as it is.
void BehaviourPanel::showFavouriteNames() {
    for (int i = 0; i < m_favourites->count(); ++i) {
        QListWidgetItem* entry = m_favourites->item(i);
        entry->setText(fromCodePage(entry->data(Qt::UserRole).toByteArray().toStdString(), m_model.codePage()));
    }
}

// The list keeps Qt's default single selection, so the first selected entry is the only one. The
// name comes from the entry's stored bytes, since the displayed text depends on the code page.
std::optional<std::string> BehaviourPanel::selectedFavourite() const {
    const QList<QListWidgetItem*> selected = m_favourites->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.front()->data(Qt::UserRole).toByteArray().toStdString();
}

void BehaviourPanel::chooseColour(bool textColour) {
    const std::int32_t chosen = m_showColorDialog();
    // Only -1 means that the dialog was cancelled; 0 is a colour like the others and is applied.
    if (chosen == -1)
        return;
    changeSettings([&](BehaviourSettings& s) { (textColour ? s.menuTextColour : s.menuBackColour) = chosen; });
}

// Reads the colours from the database at each choice, since the list entries hold only names. A
// favourite that is no longer there leaves the settings unchanged, without a message.
void BehaviourPanel::chooseFavourite() {
    if (m_listingFavourites)
        return;
    const auto name = selectedFavourite();
    if (!name)
        return;
    auto database = openDatabase();
    if (!database)
        return;
    auto found = database->findFavourite(*name);
    if (!found) {
        message(QString::fromStdString(found.error().message));
        return;
    }
    // There are two layers to test: the result says whether the query worked, and the optional
    // inside it whether a favourite was found. That is why the value below is reached with two
    // dereferences.
    if (!*found)
        return;
    const ColourFavourite favourite = **found;
    changeSettings([&](BehaviourSettings& s) {
        s.menuTextColour = favourite.TextColor;
        s.menuBackColour = favourite.BackGroundColor;
    });
}

void BehaviourPanel::saveColourCombination() {
    const auto selected = selectedFavourite();
    // Offers the selected favourite's name as the starting text, so accepting it unchanged updates
    // that favourite. The database is opened only after the dialog, so no connection is held while
    // the user types.
    const auto name = askUntilAccepted(
        m_dialogs, u"Enter the name of new color combination"_s, u"SaveMenuColors"_s,
        selected ? fromCodePage(*selected, m_model.codePage()) : QString(),
        [this](const QString& typed) { return typedFavouriteName(typed, m_model.codePage()); },
        QString::fromUtf8(kMessageTitle));
    if (!name)
        return;
    auto database = openDatabase();
    if (!database)
        return;
    const BehaviourSettings& settings = m_model.structure().settings();
    // The fields are filled by position: name, text colour, background colour. Both colours have
    // the same type, so swapping them would compile without complaint.
    auto saved =
        database->saveFavourite(ColourFavourite{name->bytes, settings.menuTextColour, settings.menuBackColour});
    if (!saved) {
        message(QString::fromStdString(saved.error().message));
        return;
    }
    // An update changes colours but no name, so the list is still right and keeps its selection.
    // Only an added favourite needs the list to be read again.
    if (*saved == FavouriteSaved::Updated) {
        message(name->typed + u" updated."_s);
        return;
    }
    // Closes this connection first, because listFavourites opens one of its own.
    database.reset();
    listFavourites();
}

void BehaviourPanel::deleteColourCombination() {
    const auto selected = selectedFavourite();
    if (!selected)
        return;
    // A favourite deleted is gone for good: the user says so first.
    if (!m_dialogs.askYesNo(u"Delete the color combination \""_s + fromCodePage(*selected, m_model.codePage()) +
                                u"\"?"_s,
                            QString::fromUtf8(kMessageTitle)))
        return;
    auto database = openDatabase();
    if (!database)
        return;
    // The condition tests whether the command worked, not whether a row was removed. If the
    // favourite was already gone, the result is a successful false, and the refilled list simply
    // no longer shows it.
    if (auto removed = database->deleteFavourite(*selected); !removed) {
        message(QString::fromStdString(removed.error().message));
        return;
    }
    database.reset();
    listFavourites();
}

} // namespace mz
