#include "shell/CoverWindow.h"

#include <QPainter>

namespace mz {

CoverWindow::CoverWindow()
    : QWidget(nullptr, Qt::Window | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint) {
    setObjectName("CoverWindow");
    // The box slides off the screen's edges: a window manager that keeps windows on the screen must
    // leave it alone, and its showing or going must never end the program.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CoverWindow::place(const CoverBox& box) {
    if (box.width < 1 || box.height < 1) {
        hide();
        return;
    }
    setGeometry(box.left, box.top, box.width, box.height);
    if (!isVisible())
        show();
    raise();
}

void CoverWindow::paintEvent(QPaintEvent*) {
    // A bordered box with a grey frame inside its border, over the face of the window it covers.
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

} // namespace mz
