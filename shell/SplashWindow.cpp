#include "shell/SplashWindow.h"

#include "shell/ProgramPictures.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace mz {

SplashWindow::SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("frmSplash");
    setAttribute(Qt::WA_ShowWithoutActivating);
    // 4800 x 3300 twips.
    setFixedSize(320, 220);
    auto* picture = new QLabel(this);
    picture->setObjectName("Picture1");
    picture->setPixmap(ProgramPictures::splashPicture());
    picture->setGeometry(0, 0, 321, 225);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

} // namespace mz
