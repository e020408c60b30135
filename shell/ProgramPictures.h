#pragma once

#include <QIcon>
#include <QPixmap>

namespace mz {

enum class ArrowDirection { Right, Left, Up, Down };

/// The pictures of the program's forms, drawn rather than shipped so that no file can go missing.
class ProgramPictures {
public:
    /// The program's icon (window, tray).
    static QIcon programIcon();
    /// The splash window's picture of the given size, its texts fitted into it by their fonts'
    /// metrics, so that nothing runs past its edges or its border in whatever font the system gives.
    static QPixmap splashPicture(QSize size);
    /// A 12 x 12 red arrow on white, for the Move commands of the structure editing menu.
    static QPixmap arrowPicture(ArrowDirection direction);
    /// The pictures of the own system menu's entries 0 to 3 (tray, minimise, close, links).
    static QPixmap systemMenuPicture(int index);
    /// The enlarge/restore picture of the output panel.
    static QPixmap enlargePicture();
};

} // namespace mz
