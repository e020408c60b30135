/*
 * Builds the filter lists for the file dialogs and wraps the file and colour dialogs for their
 * callers. Opening a file also records its path in the structure, while saving only reads the
 * recorded path to propose a name.
 */
#include "shell/CommonDialogs.h"

#include "editor/CodePageText.h"
#include "editor/ColourValue.h"
#include "editor/StructureModel.h"
#include "workflows/ImportSource.h"
#include "workflows/StructureFiles.h"

using namespace Qt::StringLiterals;

namespace mz {

FilterList mapFileFilters() {
    return {{u"Map Files"_s, u"*.Map"_s}, {u"All Files"_s, u"*.*"_s}};
}

FilterList importFormFilters() {
    // Each kind of file that menus are imported from, then every file.
    FilterList filters;
    // The filters follow the order of importSources(), so a new import source appears here by
    // itself.
    for (const ImportSource* source : importSources())
        filters.push_back(
            {QString::fromStdString(source->filterDescription()), QString::fromStdString(source->filterPattern())});
    filters.push_back({u"All Files"_s, u"*.*"_s});
    return filters;
}

FilterList replacementFormFilters() {
    return {{u"Frm Files"_s, u"*.Frm"_s}, {u"All Files"_s, u"*.*"_s}};
}

QString filterText(const FileFilter& filter) {
    return filter.description + u" ("_s + filter.pattern + u")"_s;
}

QString ShowFileDialog(Dialogs& dialogs, const QString& mode, const FilterList& filters, const QString& startFolder,
                       const QString& title, StructureModel& structure) {
    if (mode == u"Open"_s) {
        // On cancel the recorded path is left alone. The structure stores the path in its code
        // page, while the caller gets the text as the dialog returned it.
        const QString chosen = dialogs.openFile(filters, startFolder, title);
        if (!chosen.isEmpty())
            structure.setMapFilePath(toCodePageLossy(chosen, structure.codePage()));
        return chosen;
    }
    if (mode == u"Save"_s)
        return dialogs.saveFile(filters, startFolder,
                                fromCodePage(saveProposalFor(structure.structure().mapFilePath(), structure.codePage()),
                                             structure.codePage()),
                                title);
    return {};
}

std::int32_t ShowColorDialog(Dialogs& dialogs) {
    const auto chosen = dialogs.chooseColour(QColor(Qt::black));
    // Colour values run from 0 to 0x00FFFFFF, so -1 cannot be mistaken for one.
    return chosen ? toColourValue(*chosen) : -1;
}

} // namespace mz
