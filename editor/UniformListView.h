#pragma once

#include <QListView>

namespace mz {

/// A list view whose rows all have the size of its first row (uniform item sizes). A change of the
/// text of other rows repaints those rows and lays nothing out again; a plain list view lays out all
/// of its rows on every change of data, which for the largest structure costs more than a frame.
class UniformListView : public QListView {
public:
    explicit UniformListView(QWidget* parent = nullptr);

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
};

} // namespace mz
