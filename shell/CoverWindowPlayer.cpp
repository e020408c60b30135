#include "shell/CoverWindowPlayer.h"

#include "shell/CoverWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <chrono>
#include <random>

namespace mz {
namespace {

ScreenSize primaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return {static_cast<double>(screen->geometry().width()), static_cast<double>(screen->geometry().height())};
}

void letEventsThrough() {
    QCoreApplication::processEvents();
    // Waits until the window system has taken the move, which paces the animation by its repaints
    // instead of by a delay of our own.
    QGuiApplication::sync();
}

void endWhenNoWindowIsLeft() {
    // Closing the last window asks the program to end, but showing a window afterwards takes the
    // request back, and the cover window appears right after the window it covers has closed. Once
    // the cover is gone, the request is made again, as the closing made it.
    if (!QGuiApplication::quitOnLastWindowClosed())
        return;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->testAttribute(Qt::WA_QuitOnClose))
            return;
    }
    QCoreApplication::quit();
}

} // namespace

CoverWindowPlayer::RandomSource CoverWindowPlayer::clockSeededRandom() {
    auto engine = std::make_shared<std::mt19937>(
        static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

CoverWindowPlayer::CoverWindowPlayer(RandomSource random, StepObserver observer)
    : m_random(std::move(random)), m_observer(std::move(observer)) {}

bool CoverWindowPlayer::PlayClosingEffect(QWidget& form, const ClosingEffect& effect) {
    const QRect rectangle = form.frameGeometry();
    // The window is asked to close before the cover appears: it may ask about unsaved changes, and
    // when the user keeps it, nothing is played.
    if (!effect.minimises() && !form.close())
        return false;
    animate(rectangle, effect, effect.minimises() ? &form : nullptr);
    if (!effect.minimises())
        endWhenNoWindowIsLeft();
    return true;
}

void CoverWindowPlayer::PlayClosingEffect(const QRect& lastRectangle, const ClosingEffect& effect) {
    animate(lastRectangle, effect, nullptr);
}

void CoverWindowPlayer::animate(const QRect& rectangle, const ClosingEffect& effect, QWidget* minimising) {
    CoverWindow cover;
    cover.setGeometry(rectangle);
    cover.show();
    const CoverBox box =
        ClosingEffectSteps::startingBox(rectangle.left(), rectangle.top(), rectangle.width(), rectangle.height());
    cover.place(box);
    letEventsThrough();
    // The pointer stays where the user has it, and no mouse press is made up to go with the effect.
    const ClosingEffect played = effect.drawn(effect.kind() == ClosingEffect::Kind::Random ? m_random() : 0.0);
    if (minimising)
        minimising->hide();
    ClosingEffectSteps steps(played, box, primaryScreenSize());
    while (const auto next = steps.next()) {
        cover.place(*next);
        if (m_observer)
            m_observer(cover, *next);
        letEventsThrough();
    }
    if (minimising)
        minimising->showMinimized();
}

} // namespace mz
