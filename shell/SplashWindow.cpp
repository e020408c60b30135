#include "shell/SplashWindow.h"

#include "shell/ProgramPictures.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace mz {

SplashWindow::SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(u"frmSplash"_s);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // 4800 x 3300 twips. The picture fills the window exactly, so that its border shows all round.
    setFixedSize(320, 220);
    auto* picture = new QLabel(this);
    picture->setObjectName(u"Picture1"_s);
    picture->setPixmap(ProgramPictures::splashPicture(size()));
    picture->setGeometry(rect());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

void SplashWindow::showFor(std::chrono::milliseconds time) {
    show();
    repaint();
    QCoreApplication::processEvents();
    if (time.count() <= 0)
        return;
    // A coarse timer, the toolkit's choice for long intervals, may end the wait 5 % early or late.
    QEventLoop wait;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &wait, &QEventLoop::quit);
    timer.start(time);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace mz
