#pragma once

#include "core/MenuStructure.h"
#include "core/WorkDatabase.h"

#include <QGroupBox>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace mz {

class Dialogs;
class StructureModel;

/// The behaviour settings panel `Frame7`: where the generated popup menu opens, which click opens it,
/// and its colours, with the named colour favourites of the work database. The panel is a view of the
/// structure's BehaviourSettings: choosing an option changes them (and so marks the structure
/// modified), and a loaded map's settings show in the panel at once. The colour sample `Label5(2)`
/// shows the structure's two menu colours; at start they are the palette's button colours. Its
/// controls lie in layouts, in the order and columns they were designed in; it starts hidden.
class BehaviourPanel final : public QGroupBox {
    Q_OBJECT
public:
    /// `showColorDialog` gives a chosen colour as a colour value, or -1 when the dialog was cancelled.
    BehaviourPanel(StructureModel& model, Dialogs& dialogs, std::function<std::int32_t()> showColorDialog,
                   std::filesystem::path appFolder, QWidget* parent = nullptr);

    /// "Menu Behaviour": shows the panel over the lists, then lists the favourites afresh. When the
    /// work database cannot be used the panel still opens, with an empty list and a message saying why.
    void open();

private:
    void buildControls();
    QWidget* buildAlignmentOptions();
    QWidget* buildTriggerOptions();
    QWidget* buildColourControls();
    void connectControls();

    /// Shows the structure's settings in the controls.
    void showSettings();
    void changeSettings(const std::function<void(BehaviourSettings&)>& change);
    void chooseColour(bool textColour);
    void saveColourCombination();
    void deleteColourCombination();
    void chooseFavourite();
    void listFavourites();
    /// Shows the listed favourites' stored names in the structure's code page.
    void showFavouriteNames();
    /// The selected favourite's name as stored (code-page text), if any.
    std::optional<std::string> selectedFavourite() const;
    std::optional<WorkDatabase> openDatabase();
    void message(const QString& text);

    StructureModel& m_model;
    Dialogs& m_dialogs;
    std::function<std::int32_t()> m_showColorDialog;
    std::filesystem::path m_appFolder;

    std::array<QRadioButton*, 3> m_alignment{}; ///< Option6(0..2): LeftDown, RightDown, CenterDown
    std::array<QRadioButton*, 2> m_trigger{};   ///< Option7(0..1): RightClick, LeftClick
    std::array<QRadioButton*, 2> m_colours{};   ///< Option1(0..1): DefaultColours, UserColours
    std::array<QPushButton*, 4> m_colourButtons{};
    QListWidget* m_favourites = nullptr;
    QLabel* m_sample = nullptr;
    /// Set while the controls are being made to show the settings, whose own signals are no choice.
    bool m_showingSettings = false;
    bool m_listingFavourites = false;
};

} // namespace mz
