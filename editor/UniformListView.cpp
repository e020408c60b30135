#include "editor/UniformListView.h"

namespace mz {

UniformListView::UniformListView(QWidget* parent) : QListView(parent) {
    setUniformItemSizes(true);
}

void UniformListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
    // The first row gives every row its size; while it stays, so does the layout.
    if (uniformItemSizes() && topLeft.row() > 0 && topLeft.parent() == rootIndex()) {
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    QListView::dataChanged(topLeft, bottomRight, roles);
}

} // namespace mz
