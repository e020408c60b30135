// Takes the README's pictures: the main window with everything.map loaded and its code generated, and
// the preview of that menu with a submenu open. Run by hand through scripts/readme-screenshots.sh, on
// an Xvfb display, so the window manager's absence and the screen size are the same every time.
#include "editor/MenuPreview.h"
#include "editor/PopupMenuWidget.h"
#include "tests/gui/MainWindowTest.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace mz::test {
namespace {

const std::filesystem::path kPictures = std::filesystem::path(MZ_SOURCE_DIR) / "docs" / "screenshots";

// A few tens of kilobytes: a smaller copy in an indexed palette.
void savePicture(const QImage& picture, const std::string& name, int width) {
    const QImage small = picture.scaledToWidth(width, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    std::filesystem::create_directories(kPictures);
    ASSERT_TRUE(small.save(QString::fromStdString((kPictures / name).string()), "PNG", 9)) << name;
}

class ReadmeScreenshots : public MainWindowTest {
protected:
    void loadAndGenerate() {
        const auto map = m_user / "everything.map";
        std::filesystem::copy_file(std::filesystem::path(MZ_SOURCE_DIR) / "examples" / "everything.map", map);
        load(map);
        m_dialogs.expectMessage();
        click("Command10");
        QTest::qWait(200);
    }
};

TEST_F(ReadmeScreenshots, MainWindowAndPreview) {
    form().resize(1280, 800);
    loadAndGenerate();
    savePicture(form().grab().toImage(), "main-window.png", 960);

    const auto preview = MenuPreview::of(form().structureModel().structure());
    ASSERT_TRUE(preview) << preview.error().message;
    PopupMenuWidget popup(preview->menu, &form());
    QImage shot;
    QRect menus;
    // Open Palette, whose columns no toolkit menu can show, while the menu waits for its choice, then
    // take the screen around the open menus.
    QTimer::singleShot(300, [&] {
        for (const auto key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down}) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &popup, key);
            QTest::qWait(80);
        }
        QTest::qWait(300);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && qobject_cast<PopupMenuWidget*>(window))
                menus |= window->frameGeometry();
        }
        shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &popup, Qt::Key_Escape);
        popup.close();
    });
    popup.exec(form().mapToGlobal(QPoint(500, 120)), preview->alignment);
    ASSERT_FALSE(shot.isNull());
    ASSERT_FALSE(menus.isEmpty());
    const QRect around = menus.adjusted(-24, -24, 24, 24);
    savePicture(shot.copy(around), "preview.png", around.width());
}

} // namespace
} // namespace mz::test
