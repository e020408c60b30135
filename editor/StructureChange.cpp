#include "editor/StructureChange.h"

#include "editor/StructureModel.h"

namespace mz {
namespace {

template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

void redoChange(StructureModel& model, const StructureChange& change) {
    std::visit(Overloaded{
                   [&](const RowInserted& c) { model.insertStructureRow(c.index, c.row); },
                   [&](const RowRemoved& c) { model.removeStructureRow(c.index); },
                   [&](const RowRewritten& c) { model.replaceStructureRow(c.index, c.after); },
                   [&](const RowMoved& c) { model.moveStructureRow(c.from, c.to); },
                   [&](const RowsRewritten& c) { model.rewriteStructureRows(c.after); },
                   [&](const RowsReplaced& c) { model.setStructureRows(c.after); },
                   [&](const SettingsChanged& c) { model.setSettings(c.after); },
               },
               change);
}

void undoChange(StructureModel& model, const StructureChange& change) {
    std::visit(Overloaded{
                   [&](const RowInserted& c) { model.removeStructureRow(c.index); },
                   [&](const RowRemoved& c) { model.insertStructureRow(c.index, c.row); },
                   [&](const RowRewritten& c) { model.replaceStructureRow(c.index, c.before); },
                   [&](const RowMoved& c) { model.moveStructureRow(c.to, c.from); },
                   [&](const RowsRewritten& c) { model.rewriteStructureRows(c.before); },
                   [&](const RowsReplaced& c) { model.setStructureRows(c.before); },
                   [&](const SettingsChanged& c) { model.setSettings(c.before); },
               },
               change);
}

} // namespace mz
