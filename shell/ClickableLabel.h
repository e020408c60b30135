#pragma once

#include <QLabel>

namespace mz {

/// A label or picture that answers a click, as the form's image and vote label do.
class ClickableLabel final : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace mz
