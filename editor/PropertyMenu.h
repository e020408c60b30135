#pragma once

#include "core/MenuStructure.h"
#include "editor/PopupMenu.h"

#include <QString>

namespace mz {

class Dialogs;
class StructureModel;

/// The command ids of the item properties menu that need a name of their own; the rest live in the
/// command table of PropertyMenu.cpp.
enum PropertyMenuId : int {
    kPictureYesForAllId = 1016,
    kPictureYesId = 1018,
    kPropertyHelpId = 1030,
    kPropertyCloseMenuId = 1031,
};

/// The item properties menu for a row: its weight, availability, check style, picture and column
/// break commands, each for the row and ("Make them ALL") for every row, with the row's own values
/// checked and the main commands drawn bold. Eleven menus, 48 items.
PopupMenu propertyMenu(const MenuItem& row);

/// The legend of the item codes that "Help" shows: eighteen lines joined by line feeds.
QString propertyHelpText();

/// The commands of the item properties menu, on the model and the dialogs alone: each sets flags of
/// the selected row or of every row.
class PropertyCommands {
public:
    PropertyCommands(StructureModel& model, Dialogs& dialogs);

    /// Carries out the chosen id on the selected row (or every row); 0, "Close menu", separators and
    /// submenu headings do nothing, as does a row index outside the rows.
    void run(int id, int selected);

private:
    void pictureYes(int selected);
    void pictureYesForAll();

    StructureModel& m_model;
    Dialogs& m_dialogs;
};

} // namespace mz
