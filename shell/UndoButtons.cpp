/*
 * Builds the undo and redo buttons around two actions owned elsewhere. Each button gets a drawn
 * arrow through its action, and the action then drives the button's state and its clicks.
 */
#include "shell/UndoButtons.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace mz {
namespace {

/// A hooked arrow bending back to the left (undo), or mirrored to the right (redo).
QIcon hookedArrow(bool pointsLeft, const QColor& colour) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Redo uses the same drawing with x turned into 16 - x: the arrow's corner at 1.5 lands at
    // 14.5.
    if (!pointsLeft)
        painter.setTransform(QTransform(-1, 0, 0, 1, 16, 0));
    painter.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath hook;
    hook.moveTo(13, 13);
    hook.cubicTo(13, 4, 7, 4, 3.5, 8);
    painter.drawPath(hook);
    // The brush is set only after the hook is drawn, since drawPath would otherwise fill the open
    // curve as well.
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF({QPointF(1.5, 4.5), QPointF(2.5, 10.5), QPointF(7.5, 9)}));
    return QIcon(picture);
}

QToolButton* historyButton(QAction& action, const char* name, bool pointsLeft, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    // The lists keep the focus, so that the keyboard commands go on where they were.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setFixedSize(22, 22);
    button->setIconSize(QSize(16, 16));
    action.setIcon(hookedArrow(pointsLeft, parent->palette().color(QPalette::ButtonText)));
    // From here the button follows the action's icon, tooltip and enabled state, and a click
    // triggers the action.
    button->setDefaultAction(&action);
    return button;
}

} // namespace

QWidget* makeUndoButtons(QAction& undo, QAction& redo, QWidget* parent) {
    auto* buttons = new QWidget(parent);
    buttons->setObjectName("UndoButtons");
    auto* layout = new QVBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(historyButton(undo, "UndoButton", true, buttons));
    layout->addWidget(historyButton(redo, "RedoButton", false, buttons));
    // The stretch takes up spare height, so the two buttons stay together at the top.
    layout->addStretch(1);
    return buttons;
}

} // namespace mz
