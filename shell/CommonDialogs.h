#pragma once

#include "core/MessageTitle.h"
#include "editor/Dialogs.h"

#include <QColor>
#include <QString>

#include <cstdint>

namespace mz {

class StructureModel;

/// The title every file dialog carries.
inline constexpr const char* kFileDialogTitle = kTitleWithoutBlank;

/// The type lists of the four file dialogs.
FilterList mapFileFilters();         ///< "Load structure" and "Save structure"
FilterList importFormFilters();      ///< "Suck in Vb menus": each import source's files, then every file
FilterList replacementFormFilters(); ///< "Make replacement"

/// The text a file dialog shows for one filter: description, a blank and the pattern in brackets.
QString filterText(const FileFilter& filter);

/// Asks for a file. Mode "Open": the open dialog; a chosen path becomes the structure's MapFilePath,
/// whatever the kind of file. Mode "Save": the save dialog, starting with the current MapFilePath when
/// there is one; MapFilePath is not changed here. Any other mode shows nothing. Returns the chosen
/// path, or an empty text when the user cancels.
QString ShowFileDialog(Dialogs& dialogs, const QString& mode, const FilterList& filters, const QString& startFolder,
                       const QString& title, StructureModel& structure);

/// Asks for a colour, starting at black; the colour as a Windows colour value (0x00BBGGRR), or -1 when
/// the user cancels (so black, 0, stays a colour that can be chosen).
std::int32_t ShowColorDialog(Dialogs& dialogs);

} // namespace mz
