#pragma once

#include <QPoint>
#include <QPushButton>

namespace mz {

/// The "Preview" button. It answers the left and the right mouse button alike and says which one was
/// released over it, and where, so that the preview can open only for the button the designed menu is
/// meant to open with. Pressed from the keyboard, it says so with Qt::NoButton at its own centre.
class PreviewButton final : public QPushButton {
    Q_OBJECT
public:
    explicit PreviewButton(QWidget* parent = nullptr);

signals:
    /// A click with `button` ended at `globalPoint` (screen coordinates).
    void triggered(Qt::MouseButton button, QPoint globalPoint);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void clickedByLeftButtonOrKeyboard();

    bool m_rightPressed = false;
    /// Set while the base class turns a left button release into a click.
    bool m_releasingLeft = false;
    QPoint m_releasePoint;
};

} // namespace mz
