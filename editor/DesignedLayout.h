#pragma once

#include <QLayout>
#include <QRect>

#include <vector>

namespace mz {

/// A layout that puts each widget where a form designed in fixed places has it: at its designed place
/// in the parent widget's own coordinates, as high as designed, and as wide as designed or as its
/// caption needs where the font is wider than the design's. The widgets of a group are made as wide
/// as the widest of them, so that they keep their straight edges. The parent is at least as large as
/// its designed size and than its widgets with a margin around them.
class DesignedLayout final : public QLayout {
public:
    /// `margin`: the room left beyond the widgets' right and bottom edges; `designed`: the parent's own
    /// designed size (none: only its widgets count).
    DesignedLayout(QWidget* parent, int margin, QSize designed = {});
    ~DesignedLayout() override;

    /// Adds the widget at its designed place; widgets of one group number (> 0) share their width.
    void addDesigned(QWidget* widget, const QRect& place, int group = 0);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Placed {
        QLayoutItem* item;
        QRect place;
        int group;
    };
    /// The places the widgets take: designed places widened to the captions and to their group.
    std::vector<QRect> placesNow() const;

    std::vector<Placed> m_items;
    int m_margin;
    QSize m_designed;
};

} // namespace mz
