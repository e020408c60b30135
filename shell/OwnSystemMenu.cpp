/*
 * Builds the main window's system menu as a data structure, shows it through the popup menu
 * service and carries out the entry chosen. The menu holds either the standard entries or the
 * program's own five, and m_ownEntriesInstalled records which. A click on the icon button or
 * Alt+Space rebuilds that set from the window's present state, shows it, and hands the chosen id
 * to the own commands first and then to the standard ones. Nothing opens until attach or
 * SysMenuModify has supplied a main window. The hooks at the end let other code swap the two sets
 * and play the closing effect.
 */
#include "shell/OwnSystemMenu.h"

#include "core/MessageTitle.h"
#include "core/TextFile.h"
#include "shell/ClosingEffectPlayer.h"
#include "shell/MainWindow.h"
#include "shell/OpenableAddress.h"
#include "shell/TrayIcon.h"

#include <QShortcut>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace mz {
namespace {

constexpr const char* kNoTrayMessage =
    "This desktop has no notification area (system tray), so MenuZindle stays in its window.";

// The grayed entries are a snapshot of the window's state, so the menu has to be built anew for
// each opening. A normal window gets Restore grayed and Maximize enabled, a maximized one the
// reverse, and a minimized or full-screen one gets both enabled.
PopupMenu standardSystemMenu(const QWidget& window) {
    const bool restorable = window.isMaximized() || window.isMinimized() || window.isFullScreen();
    PopupMenu menu;
    menu.addItem(OwnSystemMenu::RestoreId, u"&Restore"_s).availability =
        restorable ? ItemAvailability::Enabled : ItemAvailability::Grayed;
    menu.addItem(OwnSystemMenu::StandardMinimizeId, u"Mi&nimize"_s);
    menu.addItem(OwnSystemMenu::MaximizeId, u"Ma&ximize"_s).availability =
        window.isMaximized() ? ItemAvailability::Grayed : ItemAvailability::Enabled;
    menu.addSeparator(0);
    menu.addItem(OwnSystemMenu::StandardCloseId, u"&Close"_s);
    return menu;
}

void standardCommand(QWidget& window, int id) {
    switch (id) {
    case OwnSystemMenu::RestoreId:
        window.showNormal();
        break;
    case OwnSystemMenu::StandardMinimizeId:
        window.showMinimized();
        break;
    case OwnSystemMenu::MaximizeId:
        window.showMaximized();
        break;
    case OwnSystemMenu::StandardCloseId:
        window.close();
        break;
    default:
        break;
    }
}

PopupMenuItem ownEntry(int id, const QString& caption) {
    PopupMenuItem item;
    item.id = id;
    item.caption = caption;
    item.isDefault = true; // every own entry is drawn bold
    return item;
}

} // namespace

OwnSystemMenu::OwnSystemMenu(ThanksAndLinks settings, TrayIcon& tray, ClosingEffectPlayer& effects)
    : m_settings(std::move(settings)), m_tray(tray), m_effects(effects) {}

// Call it once for a form: each call adds another click connection and another shortcut. The form
// is the context of both connections, so they end with it, but the handlers hold this object,
// which must therefore live as long as the form can send events.
void OwnSystemMenu::attach(MainWindow& form) {
    m_window = &form;
    m_systemMenu = standardSystemMenu(form);
    QObject::connect(&form.systemMenuButton(), &QToolButton::clicked, &form, [this] { openSystemMenu(); });
    auto* altSpace = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), &form);
    altSpace->setObjectName("SystemMenuShortcut");
    QObject::connect(altSpace, &QShortcut::activated, &form, [this] { openSystemMenu(); });
}

PopupMenu OwnSystemMenu::thanksAndLinksSubmenu() const {
    // Each credit entry opens a submenu with one link entry; both links carry the same caption.
    PopupMenu personLinks;
    personLinks.items.push_back(ownEntry(PersonLinkId, m_settings.linkCaption));
    PopupMenu teamLinks;
    teamLinks.items.push_back(ownEntry(TeamLinkId, m_settings.linkCaption));
    PopupMenu thanks;
    thanks.items.push_back(ownEntry(PersonCreditId, m_settings.personCredit));
    // back() is the entry just pushed, so its submenu has to be attached before the next
    // push_back.
    thanks.items.back().submenu = std::make_shared<const PopupMenu>(std::move(personLinks));
    thanks.items.push_back(ownEntry(TeamCreditId, m_settings.teamCredit));
    thanks.items.back().submenu = std::make_shared<const PopupMenu>(std::move(teamLinks));
    thanks.items.push_back(ownEntry(EmailId, m_settings.email));
    return thanks;
}

// A window that is not a MainWindow leaves m_window null: the entries then carry no pictures and
// the menu does not open. The cast comes first because withPicture reads m_window.
void OwnSystemMenu::SysMenuModify(QWidget& window) {
    m_window = qobject_cast<MainWindow*>(&window);
    SysMenuRestoreDefault(window);
    // The own five take the place of every standard entry.
    std::vector<PopupMenuItem> own = {
        withPicture(ownEntry(ToSysTrayId, u"Zindle to Sys Tray"_s), 0),
        withPicture(ownEntry(MinimizeId, u"Zindle minimize"_s), 1),
        withPicture(ownEntry(CloseId, u"Zindle close"_s), 2),
        ownEntry(SeparatorId, QString()),
        withPicture(ownEntry(ThanksAndLinksId, u"Thanks and links:"_s), 3),
    };
    // The separator's caption "/separator/" is not drawn by any menu, and ours would draw it as a
    // section title, so it stays empty.
    own[3].separator = true;
    // The indexes 3 and 4 follow the order of the list above, so moving an entry there means
    // changing them too.
    own[4].submenu = std::make_shared<const PopupMenu>(thanksAndLinksSubmenu());
    m_systemMenu.items = std::move(own);
    m_ownEntriesInstalled = true;
}

PopupMenuItem OwnSystemMenu::withPicture(PopupMenuItem item, int pictureIndex) const {
    if (m_window) {
        const QPixmap picture = m_window->heldPicture(QString(u"MenuPicBoxSys0831066(%1)"_s).arg(pictureIndex));
        item.picture = picture;
        item.checkedPicture = picture;
    }
    return item;
}

void OwnSystemMenu::SysMenuRestoreDefault(QWidget& window) {
    m_systemMenu = standardSystemMenu(window);
    m_ownEntriesInstalled = false;
}

void OwnSystemMenu::openSystemMenu() {
    MainWindow* form = m_window;
    // A generator run lets events through; no command starts until it is over.
    if (!form || !form->isVisible() || form->generatorRunning())
        return;
    // Both branches refresh the menu, and running SysMenuModify again also fetches the pictures
    // anew.
    if (m_ownEntriesInstalled)
        SysMenuModify(*form);
    else
        m_systemMenu = standardSystemMenu(*form);
    // The menu shown is a copy: an activation while it is open installs the entries anew.
    const PopupMenu shown = m_systemMenu;
    // Below the window icon; while the output box covers the window (and the icon), at the window's
    // top-left corner.
    const QToolButton& button = form->systemMenuButton();
    const QPoint at = button.isVisible() ? button.mapToGlobal(QPoint(0, button.height())) : form->mapToGlobal(QPoint());
    const int chosen = form->popupMenus().track(shown, at, TrackAlignment::Left, form);
    // Zero means that the menu was left without a choice, so no entry may use it as its id.
    if (chosen != 0)
        systemCommand(chosen);
}

void OwnSystemMenu::systemCommand(int id) {
    MainWindow* form = m_window;
    if (!form)
        return;
    // An id that ownCommand does not handle falls through to the standard commands, which ignore
    // one they do not know.
    if (m_ownEntriesInstalled && ownCommand(*form, id))
        return;
    standardCommand(*form, id);
}

// Returns whether the id was handled here, not whether the command succeeded: a link that could
// not be opened still gives true.
bool OwnSystemMenu::ownCommand(MainWindow& form, int id) {
    switch (id) {
    case TeamLinkId:
        openLink(form, m_settings.teamLink);
        return true;
    case PersonLinkId:
        openLink(form, m_settings.personLink);
        return true;
    case EmailId:
        // The entry only shows the address.
        return true;
    case CloseId:
        // Set before the effect plays, because the window closes within that call and its close
        // handling may look at the flag.
        form.setClosedFromSystemMenu(true);
        if (!m_effects.PlayClosingEffect(form, ClosingEffect::numbered(2)))
            form.setClosedFromSystemMenu(false); // the user kept the window: a later close plays the effect
        return true;
    case MinimizeId:
        m_effects.PlayClosingEffect(form, ClosingEffect::minimise());
        return true;
    case ToSysTrayId:
        toSysTray(form);
        return true;
    default:
        return false;
    }
}

// The text comes from the settings, so openableAddress decides what may be opened. An empty text,
// a file address or a mailto with nothing but a query ends in the first message, which names the
// settings file; the second appears when an accepted address fails to open.
void OwnSystemMenu::openLink(MainWindow& form, const QString& addressText) {
    const auto address = openableAddress(addressText);
    if (!address) {
        form.dialogs().message(u"The link address \""_s + addressText + u"\" in \""_s +
                                   QString::fromStdString(displayPath(form.appFolder() / kThanksAndLinksFile)) +
                                   u"\" is not a web or mail address (http, https or mailto)."_s,
                               QString::fromUtf8(kMessageTitle));
        return;
    }
    if (!form.openAddress(*address))
        form.dialogs().message(u"The address \""_s + address->toString() + u"\" could not be opened."_s,
                               QString::fromUtf8(kMessageTitle));
}

void OwnSystemMenu::toSysTray(MainWindow& form) {
    // Checked before hiding: without a tray icon, a hidden window would leave the user nothing to
    // bring it back with.
    if (!m_tray.available()) {
        form.dialogs().message(QString::fromUtf8(kNoTrayMessage), QString::fromUtf8(kMessageTitle));
        return;
    }
    form.hide();
    m_tray.AddTrayIcon(form, form.heldPicture(u"SysTrayPic"_s));
}

// The hooks keep references to both objects, which must outlive every copy of the hooks. The
// effect is given a rectangle instead of the form, with the same number 2 as the own close entry.
ShellHooks furnitureHooks(OwnSystemMenu& menu, ClosingEffectPlayer& effects) {
    ShellHooks hooks;
    hooks.SysMenuModify = [&menu](QWidget& window) { menu.SysMenuModify(window); };
    hooks.SysMenuRestoreDefault = [&menu](QWidget& window) { menu.SysMenuRestoreDefault(window); };
    hooks.PlayClosingEffect = [&effects](const QRect& lastRectangle) {
        effects.PlayClosingEffect(lastRectangle, ClosingEffect::numbered(2));
    };
    return hooks;
}

} // namespace mz
