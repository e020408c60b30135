/*
 * Answers left, right and keyboard clicks through one signal, triggered. Right presses and
 * releases are handled here in full, while the others go to QPushButton, whose clicked signal
 * comes back to a slot that tells mouse from keyboard.
 */
#include "editor/PreviewButton.h"

#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace mz {

PreviewButton::PreviewButton(QWidget* parent) : QPushButton(u"Preview"_s, parent) {
    setObjectName("PreviewButton");
    // A right click is a preview here, never a request for a context menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(this, &QPushButton::clicked, this, &PreviewButton::clickedByLeftButtonOrKeyboard);
}

void PreviewButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) {
        QPushButton::mousePressEvent(event);
        return;
    }
    m_rightPressed = true;
    setDown(true);
    event->accept();
}

void PreviewButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        if (!m_rightPressed) {
            event->ignore();
            return;
        }
        m_rightPressed = false;
        setDown(false);
        event->accept();
        // A release outside the button cancels the click; the button has been raised by then
        // either way.
        if (rect().contains(event->position().toPoint()))
            emit triggered(Qt::RightButton, event->globalPosition().toPoint());
        return;
    }
    // Set before the base call, which emits clicked from inside itself, and cleared after it so
    // that a later keyboard click reports Qt::NoButton.
    m_releasingLeft = event->button() == Qt::LeftButton;
    m_releasePoint = event->globalPosition().toPoint();
    QPushButton::mouseReleaseEvent(event);
    m_releasingLeft = false;
}

void PreviewButton::clickedByLeftButtonOrKeyboard() {
    if (m_releasingLeft)
        emit triggered(Qt::LeftButton, m_releasePoint);
    else
        emit triggered(Qt::NoButton, mapToGlobal(rect().center()));
}

} // namespace mz
