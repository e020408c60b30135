#pragma once

#include "shell/MainWindow.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPopupMenuService.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WidgetTest.h"

#include <QListWidget>
#include <QPushButton>

#include <memory>
#include <vector>

namespace mz::test {

/// A main window started as the program starts it (without the splash wait), in a fresh application
/// folder holding the shipped data files, with scripted dialogs and popup menus; addresses are caught
/// instead of opened, and the furniture hooks are counted.
class MainWindowTest : public WidgetTest {
protected:
    void SetUp() override;
    void TearDown() override;

    MainWindow& form() { return *m_form; }
    template <class Widget>
    Widget& child(const QString& name) {
        auto* found = m_form->findChild<Widget*>(name);
        if (!found)
            throw std::runtime_error("no control " + name.toStdString());
        return *found;
    }
    QPushButton& button(const QString& name) { return child<QPushButton>(name); }
    /// Clicks an enabled button; fails the test when it is disabled or hidden.
    void click(const QString& name);

    /// Another window of the test's application folder, as the program starts it, that keeps the
    /// user's settings in `settingsFile`; addresses are not opened and the clipboard is left alone.
    std::unique_ptr<MainWindow> startWithSettingsIn(const QString& settingsFile);

    /// A copy of the worked example's map in the user's folder.
    std::filesystem::path demoMapCopy(const std::string& name = "demo.map");
    /// Loads a map through "Load structure".
    void load(const std::filesystem::path& map);

    /// Clicks the entry at row of list where the list shows it; fails the test when there is no such row.
    static void chooseEntry(QListWidget& list, int row);
    /// Clicks where the list shows the entry at row, without checking that the row exists.
    static void clickEntry(QListWidget& list, int row);

    /// A path as the dialogs and messages carry it.
    static QString pathText(const std::filesystem::path& path);
    /// The text with CR LF line ends as the output box shows it (LF).
    static QString withoutCr(QString text);

    QString clipboardText() const;
    QString outputText() const;
    /// The text of a file of the application folder as the window shows it.
    QString appFileText(const std::string& name) const;
    std::array<bool, 4> viewersEnabled();

    TempFolder m_app;
    TempFolder m_user;
    ScriptedDialogs m_dialogs;
    ScriptedPopupMenuService m_popups;
    std::vector<QUrl> m_opened;
    bool m_openSucceeds = true;
    int m_sysMenuModifies = 0;
    int m_sysMenuRestores = 0;
    std::vector<QRect> m_closingEffects;
    std::unique_ptr<MainWindow> m_form;
};

} // namespace mz::test
