#include "shell/CommonDialogs.h"

#include "editor/CodePageText.h"
#include "editor/ColourValue.h"
#include "editor/StructureModel.h"

namespace mz {

FilterList mapFileFilters() {
    return {{"Map Files", "*.Map"}, {"All Files", "*.*"}};
}

FilterList importFormFilters() {
    return {{"Frm Files", "*.frm"}, {"All Files", "*.*"}};
}

FilterList replacementFormFilters() {
    return {{"Frm Files", "*.Frm"}, {"All Files", "*.*"}};
}

QString filterText(const FileFilter& filter) {
    return filter.description + " (" + filter.pattern + ")";
}

QString ShowFileDialog(Dialogs& dialogs, const QString& mode, const FilterList& filters, const QString& startFolder,
                       const QString& title, StructureModel& structure) {
    if (mode == "Open") {
        const QString chosen = dialogs.openFile(filters, startFolder, title);
        if (!chosen.isEmpty())
            structure.setMapFilePath(toCodePageLossy(chosen, structure.codePage()));
        return chosen;
    }
    if (mode == "Save")
        return dialogs.saveFile(filters, startFolder,
                                fromCodePage(structure.structure().mapFilePath(), structure.codePage()), title);
    return {};
}

std::int32_t ShowColorDialog(Dialogs& dialogs) {
    const auto chosen = dialogs.chooseColour(QColor(Qt::black));
    return chosen ? toColourValue(*chosen) : -1;
}

} // namespace mz
