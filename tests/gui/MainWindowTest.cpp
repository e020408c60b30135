/*
 * Starts a main window in a temporary application folder, drives its controls with simulated
 * clicks and reads the results back as text. The window works with pointers to the fixture's
 * scripted dialogs and popup menus, so it must not outlive the fixture. SetUp puts the data files
 * in place before the start, and TearDown closes a window that is still visible before destroying
 * it. A step that makes the window ask for something, such as load, queues the answer first and
 * clicks afterwards.
 */
#include "tests/gui/MainWindowTest.h"

#include "editor/CodePageText.h"
#include "shell/OutputPanel.h"
#include "shell/StartUp.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTest>

namespace mz::test {

void MainWindowTest::SetUp() {
    for (const char* name : {"Zindle.hlp", "InetAdress.txt"})
        std::filesystem::copy_file(std::filesystem::path(MZ_SOURCE_DIR) / "data" / name, m_app / name);
    MainWindowServices services;
    services.appFolder = m_app.path();
    services.dialogs = &m_dialogs;
    services.popupMenus = &m_popups;
    services.openAddress = [this](const QUrl& address) {
        m_opened.push_back(address);
        // A test can clear m_openSucceeds to have the window see a failed opening; the address is
        // recorded either way.
        return m_openSucceeds;
    };
    services.hooks.SysMenuModify = [this](QWidget&) { ++m_sysMenuModifies; };
    services.hooks.SysMenuRestoreDefault = [this](QWidget&) { ++m_sysMenuRestores; };
    services.hooks.PlayClosingEffect = [this](const QRect& last) { m_closingEffects.push_back(last); };
    m_form = StartUp(withDesktopDefaults(std::move(services)), std::chrono::milliseconds(0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
}

void MainWindowTest::TearDown() {
    if (m_form && m_form->isVisible()) {
        // Closing with unsaved changes asks what to do with them, so the answer has to be queued
        // before close().
        if (m_form->structureModel().structure().isModified())
            m_dialogs.expectSaveDiscardCancel(SaveChoice::Discard);
        m_form->close();
    }
    // The window goes while the services it points to still exist and before the base class tears
    // down.
    m_form.reset();
    WidgetTest::TearDown();
}

std::unique_ptr<MainWindow> MainWindowTest::startWithSettingsIn(const QString& settingsFile) {
    MainWindowServices services;
    services.appFolder = m_app.path();
    services.dialogs = &m_dialogs;
    services.popupMenus = &m_popups;
    services.openAddress = [](const QUrl&) { return false; };
    services.setClipboardText = [](const QString&) {};
    // The file name is captured by value because the window keeps this function after the call has
    // returned. Each call opens the same INI file through a new QSettings object.
    services.openSettings = [settingsFile] { return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat); };
    return StartUp(std::move(services), std::chrono::milliseconds(0));
}

void MainWindowTest::click(const QString& name) {
    QPushButton& target = button(name);
    // A failed ASSERT leaves only this method; the calling test goes on with its next step.
    ASSERT_TRUE(target.isVisible()) << name.toStdString() << " is hidden";
    ASSERT_TRUE(target.isEnabled()) << name.toStdString() << " is disabled";
    QTest::mouseClick(&target, Qt::LeftButton);
}

std::filesystem::path MainWindowTest::demoMapCopy(const std::string& name) {
    const auto target = m_user / name;
    // copy_file throws when the target exists, so a test that needs two copies must give them
    // different names.
    std::filesystem::copy_file(std::filesystem::path(MZ_SOURCE_DIR) / "examples" / "demo.map", target);
    return target;
}

void MainWindowTest::load(const std::filesystem::path& map) {
    m_dialogs.expectOpenFile(QString::fromStdString(map.string()));
    click("Command4");
}

void MainWindowTest::chooseEntry(QListWidget& list, int row) {
    QListWidgetItem* entry = list.item(row);
    ASSERT_NE(entry, nullptr);
    // visualItemRect gives viewport coordinates, so the click has to go to the viewport and not to
    // the list itself.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(entry).center());
}

void MainWindowTest::clickEntry(QListWidget& list, int row) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

QString MainWindowTest::pathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

QString MainWindowTest::withoutCr(QString text) {
    return text.replace("\r\n", "\n");
}

QString MainWindowTest::clipboardText() const {
    return QGuiApplication::clipboard()->text();
}

QString MainWindowTest::outputText() const {
    return m_form->findChild<QPlainTextEdit*>("RichTextBox1")->toPlainText();
}

QString MainWindowTest::appFileText(const std::string& name) const {
    return fromCodePage(TempFolder::read(m_app / name));
}

std::array<bool, 4> MainWindowTest::viewersEnabled() {
    std::array<bool, 4> enabled{};
    for (int i = 0; i < 4; ++i)
        enabled[static_cast<std::size_t>(i)] = button(QString("SelectionButton(%1)").arg(i)).isEnabled();
    return enabled;
}

} // namespace mz::test
