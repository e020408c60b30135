#include "shell/CommonDialogs.h"

#include "editor/CodePageText.h"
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
    return chosen ? colourValue(*chosen) : -1;
}

std::int32_t colourValue(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(rgb.red()) |
                                     static_cast<std::uint32_t>(rgb.green()) << 8 |
                                     static_cast<std::uint32_t>(rgb.blue()) << 16);
}

QColor colourOfValue(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>(bits >> 8 & 0xFF),
                  static_cast<int>(bits >> 16 & 0xFF));
}

} // namespace mz
