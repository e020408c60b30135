/*
 * Opens a preview of the designed menu from a button or from F5 and reports the command chosen in
 * it. Both ways ask mayStartCommand() first and end in showAt(); the button's way also checks that
 * the mouse button is the one set in the structure. showAt() builds the preview from the structure
 * as it is at that moment, so no preview is kept between openings.
 */
#include "editor/MenuPreviewer.h"

#include "core/MessageTitle.h"
#include "editor/Dialogs.h"
#include "editor/MenuPreview.h"
#include "editor/PopupMenuService.h"
#include "editor/PreviewButton.h"
#include "editor/StructureModel.h"

#include <QCursor>
#include <QShortcut>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace mz {
namespace {

// Any trigger but RightClick reads as left, the same split that buttonTriggered() makes for the
// expected button.
const char* buttonName(TriggerButton trigger) {
    return trigger == TriggerButton::RightClick ? "right" : "left";
}

} // namespace

MenuPreviewer::MenuPreviewer(const StructureModel& model, PreviewButton& button, MenuPreviewerServices services,
                             QObject* parent)
    : QObject(parent), m_model(model), m_button(button), m_services(std::move(services)) {
    connect(&m_button, &PreviewButton::triggered, this, &MenuPreviewer::buttonTriggered);
    // The services were moved into m_services, so the owner is read from the member. The shortcut
    // is the owner's child and goes with it.
    m_shortcut = new QShortcut(QKeySequence(Qt::Key_F5), m_services.owner);
    m_shortcut->setObjectName("PreviewShortcut");
    connect(m_shortcut, &QShortcut::activated, this, [this] {
        if (mayStartCommand())
            showAt(QCursor::pos());
    });
    connect(&m_model, &StructureModel::settingsChanged, this, &MenuPreviewer::describeTrigger);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &MenuPreviewer::describeTrigger);
    // The signals above tell of later changes only; this call gives the button its first tooltip.
    describeTrigger();
}

void MenuPreviewer::describeTrigger() {
    const TriggerButton trigger = m_model.structure().settings().triggerButton;
    m_button.setToolTip(QString("Shows the designed menu as the generated code will show it. It opens with the %1 "
                                u"mouse button, as the generated menu is set to; F5 opens it at the mouse pointer."_s)
                            .arg(QString::fromUtf8(buttonName(trigger))));
}

void MenuPreviewer::buttonTriggered(Qt::MouseButton button, QPoint globalPoint) {
    if (!mayStartCommand())
        return;
    const TriggerButton trigger = m_model.structure().settings().triggerButton;
    const Qt::MouseButton expected = trigger == TriggerButton::RightClick ? Qt::RightButton : Qt::LeftButton;
    // NoButton passes, as a trigger without a mouse button cannot be the wrong one. With
    // RightClick set, a left click gets the message and no menu.
    if (button != Qt::NoButton && button != expected) {
        m_services.dialogs->message(QString(u"The menu is set to open with the %1 mouse button: click Preview with "_s
                                            u"that button, or press F5."_s)
                                        .arg(QString::fromUtf8(buttonName(trigger))),
                                    QString::fromUtf8(kMessageTitle));
        return;
    }
    showAt(globalPoint);
}

void MenuPreviewer::showAt(QPoint globalPoint) {
    auto preview = MenuPreview::of(m_model.structure(), m_model.codePage());
    if (!preview) {
        m_services.dialogs->message(QString::fromStdString(preview.error().message), QString::fromUtf8(kMessageTitle));
        return;
    }
    const int chosen = m_services.popupMenus->track(preview->menu, globalPoint, preview->alignment, m_services.owner);
    // The line is empty when the id belongs to no command, as after closing the menu without a
    // choice, and then no message appears.
    if (const QString line = preview->caseLine(chosen); !line.isEmpty())
        m_services.dialogs->message(line, QString::fromUtf8(kMessageTitle));
}

} // namespace mz
