#include "editor/BehaviourPanel.h"

#include "core/MessageTitle.h"
#include "editor/CodePageText.h"
#include "editor/ColourValue.h"
#include "editor/DesignedLayout.h"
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

using namespace Qt::StringLiterals;

namespace mz {
namespace {

constexpr const char* kReadMe1st =
    "This stuff works, but changes color of menus on all, opened windows, so as result when ur colorised menu "
    "poping up all windows slightly flicker which is ugly, but when ur menu closed, default settings are restored. "
    "So don't worry, it just looks a kind of non proffessional.";

/// The panel was laid out in twips; at the screen's usual 96 dots per inch a pixel is 15 twips.
QRect designedPlace(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

/// The room left between a panel's edge and the controls in it, as the design has it (120 twips).
constexpr int kPanelMargin = 8;
/// The three panels of options keep one width, as designed.
constexpr int kPanelGroup = 1;

template <class Widget, class... Args>
Widget* makeControl(const QString& name, DesignedLayout& layout, int left, int top, int width, int height,
                    Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)..., layout.parentWidget());
    widget->setObjectName(name);
    layout.addDesigned(widget, designedPlace(left, top, width, height));
    return widget;
}

/// A panel in the system's own colours, so that the black and red of the frame around it stay out of
/// its controls; its own controls lie in its DesignedLayout.
QWidget* makePanel(const QString& name, DesignedLayout& frame, int left, int top, int width, int height,
                   std::optional<QColor> backColour = std::nullopt) {
    auto* panel = new QWidget(frame.parentWidget());
    panel->setObjectName(name);
    QPalette colours = QGuiApplication::palette();
    for (const auto role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText,
                            QPalette::Base, QPalette::Text})
        colours.setColor(role, colours.color(role));
    if (backColour)
        colours.setColor(QPalette::Window, *backColour);
    panel->setPalette(colours);
    panel->setAutoFillBackground(true);
    new DesignedLayout(panel, kPanelMargin);
    frame.addDesigned(panel, designedPlace(left, top, width, height), kPanelGroup);
    return panel;
}

DesignedLayout& layoutOf(QWidget* panel) {
    return *static_cast<DesignedLayout*>(panel->layout());
}

/// The alignments of Option6(0), (1) and (2).
constexpr PopupAlignment kAlignments[] = {PopupAlignment::LeftDown, PopupAlignment::RightDown,
                                          PopupAlignment::CenterDown};

} // namespace

BehaviourPanel::BehaviourPanel(StructureModel& model, Dialogs& dialogs, std::function<std::int32_t()> showColorDialog,
                               std::filesystem::path appFolder, QWidget* parent)
    : QGroupBox(u"General menu behaviour settings"_s, parent), m_model(model), m_dialogs(dialogs),
      m_showColorDialog(std::move(showColorDialog)), m_appFolder(std::move(appFolder)) {
    setObjectName(u"Frame7"_s);
    setAutoFillBackground(true);
    setStyleSheet(u"QGroupBox#Frame7 { background-color: #000000; color: #FF0000; }"
                  "QGroupBox#Frame7::title { color: #FF0000; }"_s);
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
    showSettings();
}

// ---------------------------------------------------------------------------------------------------
// Controls

void BehaviourPanel::buildControls() {
    // 7215 x 5175 twips as designed; a wider font widens the controls and the panel with them.
    auto* frame = new DesignedLayout(this, kPanelMargin, QSize(481, 345));
    buildAlignmentOptions();
    buildTriggerOptions();
    buildColourControls();

    auto* note = makeControl<QLabel>(u"Label6"_s, *frame, 2760, 120, 2535, 255, u"Nothing here works for sys menu !"_s);
    QPalette green = note->palette();
    green.setColor(QPalette::WindowText, QColor(0x80, 0xFF, 0x80));
    note->setPalette(green);
    note->setAutoFillBackground(false);

    auto* ok = makeControl<QPushButton>(u"Command7"_s, *frame, 2400, 4440, 2535, 375, u"OK"_s);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
    // The controls take their places now, while the panel is still hidden: the frame's layout places
    // the three panels, and each panel's layout its controls.
    frame->activate();
    for (QWidget* panel : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (panel->layout())
            panel->layout()->activate();
}

QWidget* BehaviourPanel::buildAlignmentOptions() {
    QWidget* panel = makePanel(u"Picture3(0)"_s, layoutOf(this), 120, 360, 6975, 1095);
    const char* captions[] = {"PopUpMenu will appear to the left/down side where mouse will be clicked. ",
                              "PopUpMenu will appear to the right/down side where mouse will be clicked. ",
                              "PopUpMenu will appear to the center/down side where mouse will be clicked. "};
    for (int i = 0; i < 3; ++i)
        m_alignment[static_cast<std::size_t>(i)] = makeControl<QRadioButton>(
            u"Option6(%1)"_s.arg(i), layoutOf(panel), 0, 360 * i, 5895, 255, QString::fromUtf8(captions[i]));
    return panel;
}

QWidget* BehaviourPanel::buildTriggerOptions() {
    QWidget* panel = makePanel(u"Picture3(1)"_s, layoutOf(this), 120, 1560, 6975, 855);
    m_trigger[0] = makeControl<QRadioButton>(u"Option7(0)"_s, layoutOf(panel), 120, 120, 5775, 255,
                                             u"PopUpMenu will be triggered with right click."_s);
    m_trigger[1] = makeControl<QRadioButton>(u"Option7(1)"_s, layoutOf(panel), 120, 480, 5775, 255,
                                             u"PopUpMenu will be triggered with left click."_s);
    return panel;
}

QWidget* BehaviourPanel::buildColourControls() {
    QWidget* panel = makePanel(u"Picture3(2)"_s, layoutOf(this), 120, 2640, 6975, 1335, QColor(0xC0, 0xC0, 0xC0));
    DesignedLayout& layout = layoutOf(panel);
    m_colours[0] = makeControl<QRadioButton>(u"Option1(0)"_s, layout, 120, 120, 1695, 255, u"Default colors"_s);
    m_colours[1] = makeControl<QRadioButton>(u"Option1(1)"_s, layout, 120, 360, 1695, 255, u"Colorized by me"_s);
    makeControl<QLabel>(u"Label5(0)"_s, layout, 2040, 120, 1935, 255, u"Favourites:"_s);
    m_favourites = makeControl<QListWidget>(u"List5"_s, layout, 2040, 360, 1935, 840);
    makeControl<QPushButton>(u"Command9"_s, layout, 4080, 120, 2175, 255, u"ReadMe1st"_s);
    m_sample = makeControl<QLabel>(u"Label5(2)"_s, layout, 4080, 360, 2175, 255, u"Item text"_s);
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
        m_colourButtons[static_cast<std::size_t>(i)] =
            makeControl<QPushButton>(u"Command2(%1)"_s.arg(i), layout, button.left, button.top, i < 2 ? 1455 : 2175,
                                     255, QString::fromUtf8(button.caption));
    }
    return panel;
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
    connect(findChild<QPushButton*>(u"Command9"_s), &QPushButton::clicked, this,
            [this] { message(QString::fromUtf8(kReadMe1st)); });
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
    show();
    raise();
    listFavourites();
}

void BehaviourPanel::message(const QString& text) {
    m_dialogs.message(text, QString::fromUtf8(kMessageTitle));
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
    auto saved =
        database->saveFavourite(ColourFavourite{name->bytes, settings.menuTextColour, settings.menuBackColour});
    if (!saved) {
        message(QString::fromStdString(saved.error().message));
        return;
    }
    if (*saved == FavouriteSaved::Updated) {
        message(name->typed + u" updated."_s);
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
    if (!m_dialogs.askYesNo(u"Delete the color combination \""_s + fromCodePage(*selected, m_model.codePage()) +
                                u"\"?"_s,
                            QString::fromUtf8(kMessageTitle)))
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
