#include "editor/BehaviourPanel.h"

#include "codegen/Generators.h"
#include "editor/CodePageText.h"
#include "editor/ColourValue.h"
#include "editor/Dialogs.h"
#include "editor/StructureModel.h"
#include "editor/TypedText.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace mz {
namespace {

constexpr const char* kReadMe1st =
    "This stuff works, but changes color of menus on all, opened windows, so as result when ur colorised menu "
    "poping up all windows slightly flicker which is ugly, but when ur menu closed, default settings are restored. "
    "So don't worry, it just looks a kind of non proffessional.";

/// The panel was laid out in twips; at the screen's usual 96 dots per inch a pixel is 15 twips.
void place(QWidget& widget, int left, int top, int width, int height) {
    widget.setGeometry(left / 15, top / 15, width / 15, height / 15);
}

template <class Widget, class... Args>
Widget* makeControl(const QString& name, QWidget* parent, int left, int top, int width, int height, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(name);
    place(*widget, left, top, width, height);
    return widget;
}

/// A panel in the system's own colours, so that the black and red of the frame around it stay out of
/// its controls.
QWidget* makePanel(const QString& name, QWidget* parent, int left, int top, int width, int height,
                   std::optional<QColor> backColour = std::nullopt) {
    auto* panel = makeControl<QWidget>(name, parent, left, top, width, height);
    QPalette colours = QGuiApplication::palette();
    for (const auto role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText,
                            QPalette::Base, QPalette::Text})
        colours.setColor(role, colours.color(role));
    if (backColour)
        colours.setColor(QPalette::Window, *backColour);
    panel->setPalette(colours);
    panel->setAutoFillBackground(true);
    return panel;
}

/// The room left between a panel's edge and the controls in it, as the design has it (120 twips).
constexpr int kPanelMargin = 8;

/// The alignments of Option6(0), (1) and (2).
constexpr PopupAlignment kAlignments[] = {PopupAlignment::LeftDown, PopupAlignment::RightDown,
                                          PopupAlignment::CenterDown};

} // namespace

BehaviourPanel::BehaviourPanel(QGroupBox& frame7, StructureModel& model, Dialogs& dialogs,
                               std::function<std::int32_t()> showColorDialog, std::filesystem::path appFolder,
                               QObject* parent)
    : QObject(parent), m_frame(frame7), m_model(model), m_dialogs(dialogs),
      m_showColorDialog(std::move(showColorDialog)), m_appFolder(std::move(appFolder)) {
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
    showSettings();
}

// ---------------------------------------------------------------------------------------------------
// Controls

void BehaviourPanel::buildControls() {
    QGroupBox* frame = &m_frame;
    buildAlignmentOptions();
    buildTriggerOptions();
    buildColourControls();

    auto* note = makeControl<QLabel>("Label6", frame, 2760, 120, 2535, 255, "Nothing here works for sys menu !");
    QPalette green = note->palette();
    green.setColor(QPalette::WindowText, QColor(0x80, 0xFF, 0x80));
    note->setPalette(green);
    note->setAutoFillBackground(false);

    auto* ok = makeControl<QPushButton>("Command7", frame, 2400, 4440, 2535, 375, "OK");
    connect(ok, &QPushButton::clicked, &m_frame, &QWidget::hide);
    makeRoomForCaptions();
}

void BehaviourPanel::makeRoomForCaptions() {
    // The panel was laid out for a narrow 8-point font; under a wider one each caption gets the width
    // it needs, so that none is cut. Controls keep their places and grow to the right, and the three
    // panels and the frame grow around them.
    const std::array<QWidget*, 3> panels = {m_frame.findChild<QWidget*>("Picture3(0)"),
                                            m_frame.findChild<QWidget*>("Picture3(1)"),
                                            m_frame.findChild<QWidget*>("Picture3(2)")};
    for (QWidget* container : {static_cast<QWidget*>(&m_frame), panels[0], panels[1], panels[2]}) {
        for (QWidget* control : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const bool captioned = qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control);
            if (captioned && control->sizeHint().width() > control->width())
                control->resize(control->sizeHint().width(), control->height());
        }
    }
    int panelWidth = 0;
    for (const QWidget* panel : panels)
        panelWidth = std::max({panelWidth, panel->width(), panel->childrenRect().right() + 1 + kPanelMargin});
    for (QWidget* panel : panels)
        panel->resize(panelWidth, panel->height());
    const QRect used = m_frame.childrenRect();
    m_frame.setMinimumSize(used.right() + 1 + kPanelMargin, used.bottom() + 1 + kPanelMargin);
}

void BehaviourPanel::buildAlignmentOptions() {
    QWidget* panel = makePanel("Picture3(0)", &m_frame, 120, 360, 6975, 1095);
    const char* captions[] = {"PopUpMenu will appear to the left/down side where mouse will be clicked. ",
                              "PopUpMenu will appear to the right/down side where mouse will be clicked. ",
                              "PopUpMenu will appear to the center/down side where mouse will be clicked. "};
    for (int i = 0; i < 3; ++i)
        m_alignment[static_cast<std::size_t>(i)] =
            makeControl<QRadioButton>(QString("Option6(%1)").arg(i), panel, 0, 360 * i, 5895, 255, captions[i]);
}

void BehaviourPanel::buildTriggerOptions() {
    QWidget* panel = makePanel("Picture3(1)", &m_frame, 120, 1560, 6975, 855);
    m_trigger[0] = makeControl<QRadioButton>("Option7(0)", panel, 120, 120, 5775, 255,
                                             "PopUpMenu will be triggered with right click.");
    m_trigger[1] = makeControl<QRadioButton>("Option7(1)", panel, 120, 480, 5775, 255,
                                             "PopUpMenu will be triggered with left click.");
}

void BehaviourPanel::buildColourControls() {
    QWidget* panel = makePanel("Picture3(2)", &m_frame, 120, 2640, 6975, 1335, QColor(0xC0, 0xC0, 0xC0));
    m_colours[0] = makeControl<QRadioButton>("Option1(0)", panel, 120, 120, 1695, 255, "Default colors");
    m_colours[1] = makeControl<QRadioButton>("Option1(1)", panel, 120, 360, 1695, 255, "Colorized by me");
    makeControl<QLabel>("Label5(0)", panel, 2040, 120, 1935, 255, "Favourites:");
    m_favourites = makeControl<QListWidget>("List5", panel, 2040, 360, 1935, 840);
    makeControl<QPushButton>("Command9", panel, 4080, 120, 2175, 255, "ReadMe1st");
    m_sample = makeControl<QLabel>("Label5(2)", panel, 4080, 360, 2175, 255, "Item text");
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setFrameShape(QFrame::Box);
    m_sample->setLineWidth(1);
    m_sample->setAutoFillBackground(true);
    const struct {
        int left, top;
        const char* caption;
    } buttons[] = {{120, 680, "Get text color"},
                   {120, 960, "Get bkg color"},
                   {4080, 680, "Save color combination"},
                   {4080, 960, "Delete color combination"}};
    for (int i = 0; i < 4; ++i) {
        const auto& button = buttons[i];
        m_colourButtons[static_cast<std::size_t>(i)] = makeControl<QPushButton>(
            QString("Command2(%1)").arg(i), panel, button.left, button.top, i < 2 ? 1455 : 2175, 255, button.caption);
    }
}

void BehaviourPanel::connectControls() {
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
    connect(m_favourites, &QListWidget::itemSelectionChanged, this, &BehaviourPanel::chooseFavourite);
    // A click on the favourite that is already selected takes its colours again.
    connect(m_favourites, &QListWidget::itemClicked, this, &BehaviourPanel::chooseFavourite);
    connect(m_frame.findChild<QPushButton*>("Command9"), &QPushButton::clicked, this, [this] { message(kReadMe1st); });
}

void BehaviourPanel::showSettings() {
    const BehaviourSettings& settings = m_model.structure().settings();
    m_showingSettings = true;
    for (std::size_t i = 0; i < 3; ++i) {
        if (kAlignments[i] == settings.popupAlignment)
            m_alignment[i]->setChecked(true);
    }
    m_trigger[settings.triggerButton == TriggerButton::RightClick ? 0 : 1]->setChecked(true);
    const bool userColours = settings.colourMode == ColourMode::UserColours;
    m_colours[userColours ? 1 : 0]->setChecked(true);
    m_showingSettings = false;

    QPalette sample = m_sample->palette();
    sample.setColor(QPalette::Window, fromColourValue(settings.menuBackColour));
    sample.setColor(QPalette::WindowText, fromColourValue(settings.menuTextColour));
    m_sample->setPalette(sample);
    for (QPushButton* button : m_colourButtons)
        button->setEnabled(userColours);
    m_favourites->setEnabled(userColours);
}

void BehaviourPanel::changeSettings(const std::function<void(BehaviourSettings&)>& change) {
    BehaviourSettings settings = m_model.structure().settings();
    change(settings);
    m_model.setSettings(settings);
}

// ---------------------------------------------------------------------------------------------------
// Colours and favourites

void BehaviourPanel::open() {
    m_frame.show();
    m_frame.raise();
    listFavourites();
}

void BehaviourPanel::message(const QString& text) {
    m_dialogs.message(text, kMessageTitle);
}

std::optional<WorkDatabase> BehaviourPanel::openDatabase() {
    auto database = WorkDatabase::open(m_appFolder);
    if (!database) {
        message(QString::fromStdString(database.error().message));
        return std::nullopt;
    }
    return std::move(*database);
}

void BehaviourPanel::listFavourites() {
    m_listingFavourites = true;
    m_favourites->clear();
    if (auto database = openDatabase()) {
        auto all = database->favourites();
        if (!all) {
            message(QString::fromStdString(all.error().message));
        } else {
            for (const ColourFavourite& favourite : *all) {
                auto* entry = new QListWidgetItem(fromCodePage(favourite.Name, m_model.codePage()), m_favourites);
                // The stored bytes, so that the favourite is found again whatever the display made of them.
                entry->setData(Qt::UserRole, QByteArray::fromStdString(favourite.Name));
            }
        }
    }
    m_listingFavourites = false;
}

void BehaviourPanel::showFavouriteNames() {
    for (int i = 0; i < m_favourites->count(); ++i) {
        QListWidgetItem* entry = m_favourites->item(i);
        entry->setText(fromCodePage(entry->data(Qt::UserRole).toByteArray().toStdString(), m_model.codePage()));
    }
}

std::optional<std::string> BehaviourPanel::selectedFavourite() const {
    const QList<QListWidgetItem*> selected = m_favourites->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.front()->data(Qt::UserRole).toByteArray().toStdString();
}

void BehaviourPanel::chooseColour(bool textColour) {
    const std::int32_t chosen = m_showColorDialog();
    if (chosen == -1)
        return;
    changeSettings([&](BehaviourSettings& s) { (textColour ? s.menuTextColour : s.menuBackColour) = chosen; });
}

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
    const auto name = askUntilAccepted(
        m_dialogs, "Enter the name of new color combination", "SaveMenuColors",
        selected ? fromCodePage(*selected, m_model.codePage()) : QString(),
        [this](const QString& typed) { return typedFavouriteName(typed, m_model.codePage()); }, kMessageTitle);
    if (!name)
        return;
    auto database = openDatabase();
    if (!database)
        return;
    const BehaviourSettings& settings = m_model.structure().settings();
    auto saved =
        database->saveFavourite(ColourFavourite{name->bytes, settings.menuTextColour, settings.menuBackColour});
    if (!saved) {
        message(QString::fromStdString(saved.error().message));
        return;
    }
    if (*saved == FavouriteSaved::Updated) {
        message(name->typed + " updated.");
        return;
    }
    database.reset();
    listFavourites();
}

void BehaviourPanel::deleteColourCombination() {
    const auto selected = selectedFavourite();
    if (!selected)
        return;
    // A favourite deleted is gone for good: the user says so first.
    if (!m_dialogs.askYesNo("Delete the color combination \"" + fromCodePage(*selected, m_model.codePage()) + "\"?",
                            kMessageTitle))
        return;
    auto database = openDatabase();
    if (!database)
        return;
    if (auto removed = database->deleteFavourite(*selected); !removed) {
        message(QString::fromStdString(removed.error().message));
        return;
    }
    database.reset();
    listFavourites();
}

} // namespace mz
