#pragma once

#include "editor/PopupMenu.h"
#include "shell/ShellHooks.h"
#include "shell/ThanksAndLinks.h"

#include <QPointer>

class QWidget;

namespace mz {

class ClosingEffectPlayer;
class MainWindow;
class TrayIcon;

/// The main window's system menu, which is a menu of ours: it opens from the window-icon button at the
/// window's top-left corner and from Alt+Space, and is shown through the window's popup menu service.
/// It holds the standard entries (Restore, Minimize, Maximize, Close) until `SysMenuModify` puts the
/// program's own five in their place: to the tray, minimise with an animation, close with an
/// animation, a separator and the "Thanks and links:" submenu.
///
/// The window manager draws the caption buttons here and says nothing about the pointer over them, so
/// the swap back to the standard menu while the pointer is over a caption button has no trigger: the
/// own entries stay from every activation until the window closes.
class OwnSystemMenu {
public:
    /// The command ids of the own entries.
    enum Id : int {
        TeamLinkId = 1000,
        PersonLinkId = 1001,
        EmailId = 1002,
        TeamCreditId = 1003,
        PersonCreditId = 1004,
        ThanksAndLinksId = 1005,
        SeparatorId = 1006,
        CloseId = 1007,
        MinimizeId = 1008,
        ToSysTrayId = 1009,
    };
    /// The command ids of the standard entries, numbered as the window system numbers them.
    enum StandardId : int {
        RestoreId = 0xF120,
        StandardMinimizeId = 0xF020,
        MaximizeId = 0xF030,
        StandardCloseId = 0xF060,
    };

    /// The tray and the effects must outlive the menu; the menu must outlive the window it serves.
    OwnSystemMenu(ThanksAndLinks settings, TrayIcon& tray, ClosingEffectPlayer& effects);

    /// Opens the menu from the window's window-icon button and from Alt+Space (where the window
    /// manager leaves that key to the window).
    void attach(MainWindow& form);

    /// Installs the own entries on the window, which becomes the window the entries act on
    /// (`SourceForm`). However often it is called, the menu then holds exactly the five own entries.
    void SysMenuModify(QWidget& window);
    /// Puts the standard entries back.
    void SysMenuRestoreDefault(QWidget& window);

    /// Shows the menu below the window-icon button and carries out the choice. A menu of the window is
    /// about to open, so installed own entries are made fresh first.
    void openSystemMenu();
    /// Carries out a command of the menu: an own id while the own entries are installed, else what
    /// the window system does with its standard entries.
    void systemCommand(int id);

    /// The menu as it stands: the standard entries or the own ones.
    const PopupMenu& systemMenu() const { return m_systemMenu; }
    bool ownEntriesInstalled() const { return m_ownEntriesInstalled; }

private:
    PopupMenu thanksAndLinksSubmenu() const;
    /// The entry with picture `pictureIndex` of the window's held system menu pictures, when there is a window.
    PopupMenuItem withPicture(PopupMenuItem item, int pictureIndex) const;
    bool ownCommand(MainWindow& form, int id);
    void openLink(MainWindow& form, const QString& addressText);
    void toSysTray(MainWindow& form);

    ThanksAndLinks m_settings;
    TrayIcon& m_tray;
    ClosingEffectPlayer& m_effects;
    QPointer<MainWindow> m_window;
    PopupMenu m_systemMenu;
    bool m_ownEntriesInstalled = false;
};

/// The main window's hooks wired to the own system menu and the closing effect: the own entries are
/// installed at every activation and taken down at closing, and effect 2 plays over the rectangle the
/// window had last.
ShellHooks furnitureHooks(OwnSystemMenu& menu, ClosingEffectPlayer& effects);

} // namespace mz
