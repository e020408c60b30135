/*
 * Paints every picture from plain shapes at call time and keeps nothing between calls, so each
 * caller gets a pixmap of its own. The icon drawing is shared: the program icon holds it at four
 * sizes, and the splash picture sets it beside the title. Pixmaps and font metrics need the
 * QApplication, so it must exist before any of these run.
 */
#include "shell/ProgramPictures.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <array>

using namespace Qt::StringLiterals;

namespace mz {
namespace {

// Works on a grid of 16 units, so the drawing keeps its proportions at any size: at 32 pixels a
// unit is 2, and the grey body spans 2 to 30.
QPixmap drawnIcon(int size) {
    QPixmap picture(size, size);
    // A new pixmap holds undefined pixels; clearing it leaves the area outside the rounded corners
    // see-through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = size / 16.0;
    painter.setBrush(QColor(0x80, 0x80, 0x80));
    painter.setPen(QPen(Qt::black, unit * 0.6));
    painter.drawRoundedRect(QRectF(unit, unit, 14 * unit, 14 * unit), 2 * unit, 2 * unit);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(3 * unit, 3 * unit, 10 * unit, 10 * unit));
    painter.setPen(QPen(Qt::red, unit * 1.2));
    // The strokes lie at 5.5, 8 and 10.5 units, inside the white sheet that spans 3 to 13.
    for (int line = 0; line < 3; ++line)
        painter.drawLine(QPointF(4.5 * unit, (5.5 + 2.5 * line) * unit),
                         QPointF(11.5 * unit, (5.5 + 2.5 * line) * unit));
    return picture;
}

} // namespace

QIcon ProgramPictures::programIcon() {
    QIcon icon;
    // Each size is drawn afresh rather than scaled, so pen widths suit it.
    for (const int size : {16, 32, 48, 64})
        icon.addPixmap(drawnIcon(size));
    return icon;
}

QPixmap ProgramPictures::splashPicture(QSize size) {
    constexpr int kMargin = 20;
    constexpr int kIconSize = 64;
    constexpr int kSmallestPoint = 6;
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient background(0, 0, 0, picture.height());
    background.setColorAt(0, QColor(0x30, 0x30, 0x30));
    background.setColorAt(1, Qt::black);
    painter.fillRect(picture.rect(), background);
    painter.drawPixmap(kMargin, kMargin, drawnIcon(kIconSize));

    // The title stands right of the icon, as large as fits there (up to 20 points).
    const QString title = u"Q.X. Menu Zindle"_s;
    // One margin lies left of the icon, one between icon and title and one at the right edge: at a
    // width of 400 the box starts at 104 and is 276 wide, ending at 380.
    const QRect titleBox(2 * kMargin + kIconSize, kMargin, size.width() - 3 * kMargin - kIconSize, kIconSize);
    constexpr int kOneLine = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine;
    QFont titleFont(u"Sans Serif"_s, 20, QFont::Bold);
    // Takes off a point at a time until the measured text lies inside the box; at 6 points the
    // loop ends whatever the measurement. Measuring uses the same flags as drawing, or the fit
    // would not hold.
    while (titleFont.pointSize() > kSmallestPoint &&
           !titleBox.contains(QFontMetrics(titleFont).boundingRect(titleBox, kOneLine, title)))
        titleFont.setPointSize(titleFont.pointSize() - 1);
    painter.setPen(Qt::red);
    painter.setFont(titleFont);
    painter.drawText(titleBox, kOneLine, title);

    // The line below, wrapped, in the room under the icon.
    const QString description = u"Designs popup menus and writes the Visual Basic 6 code that builds them."_s;
    const int descriptionTop = 2 * kMargin + kIconSize;
    const QRect descriptionBox(kMargin, descriptionTop, size.width() - 2 * kMargin,
                               size.height() - descriptionTop - kMargin);
    constexpr int kWrapped = Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap;
    QFont descriptionFont(u"Sans Serif"_s, 10);
    // Here the text wraps at the box's width, so a large font mostly shows up as too much height.
    while (descriptionFont.pointSize() > kSmallestPoint &&
           !descriptionBox.contains(QFontMetrics(descriptionFont).boundingRect(descriptionBox, kWrapped, description)))
        descriptionFont.setPointSize(descriptionFont.pointSize() - 1);
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    painter.setFont(descriptionFont);
    painter.drawText(descriptionBox, kWrapped, description);

    painter.setPen(QColor(0x80, 0x80, 0x80));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so without the
    // adjustment the right and bottom edges would fall outside the picture.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}

QPixmap ProgramPictures::arrowPicture(ArrowDirection direction) {
    QPixmap picture(12, 12);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    // A right-pointing arrow: shaft and head; the others are the same turned.
    QPolygon arrow(
        {QPoint(1, 5), QPoint(6, 5), QPoint(6, 2), QPoint(10, 6), QPoint(6, 10), QPoint(6, 7), QPoint(1, 7)});
    // The call made last acts on the points first: the centre (6, 6) moves to the origin, the turn
    // follows, then the move back. With y growing downwards, a positive angle turns clockwise: for
    // Down the tip (10, 6) becomes (4, 0), then (0, 4), then (6, 10).
    QTransform turn;
    turn.translate(6, 6);
    switch (direction) {
    case ArrowDirection::Right:
        break;
    case ArrowDirection::Left:
        turn.rotate(180);
        break;
    case ArrowDirection::Up:
        turn.rotate(-90);
        break;
    case ArrowDirection::Down:
        turn.rotate(90);
        break;
    }
    turn.translate(-6, -6);
    painter.setTransform(turn);
    painter.drawPolygon(arrow);
    return picture;
}

// Any index other than 0, 1 or 2 gives the chain.
QPixmap ProgramPictures::systemMenuPicture(int index) {
    QPixmap picture(13, 13);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::darkBlue, 1));
    switch (index) {
    case 0: // to the tray: a box with a dot in its corner
        painter.drawRect(1, 1, 10, 10);
        painter.fillRect(8, 8, 3, 3, Qt::red);
        break;
    case 1: // minimise: a bar at the bottom
        painter.fillRect(2, 9, 9, 2, Qt::darkBlue);
        break;
    case 2: // close: a cross
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(3, 3, 9, 9);
        painter.drawLine(9, 3, 3, 9);
        break;
    default: // links: a chain of two rings
        painter.drawEllipse(1, 4, 6, 4);
        painter.drawEllipse(5, 4, 6, 4);
        break;
    }
    return picture;
}

QPixmap ProgramPictures::enlargePicture() {
    QPixmap picture(17, 17);
    picture.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.drawRect(2, 2, 12, 12);
    // Set only after the frame is drawn; a filled frame would swallow the black triangles.
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon({QPoint(8, 4), QPoint(12, 8), QPoint(4, 8)}));
    painter.drawPolygon(QPolygon({QPoint(8, 13), QPoint(12, 9), QPoint(4, 9)}));
    return picture;
}

} // namespace mz
