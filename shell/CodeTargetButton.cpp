/*
 * Shows the target compiler on the button and offers the others in a popup menu. Picking one only
 * emits chosen(); the button changes when showTarget() is called, so a target the window does not
 * take is never shown.
 */
#include "shell/CodeTargetButton.h"

#include "editor/PopupMenuService.h"

using namespace Qt::StringLiterals;

namespace mz {

namespace {

// The order here sets the menu's order and its ids: targetMenu() numbers the entries from 1 and
// openMenu() turns an id back into an index.
constexpr CodeTarget kTargets[] = {CodeTarget::VB6, CodeTarget::VBA7};

QString captionOf(CodeTarget target) {
    return QString::fromStdString(codeTargetCaption(target));
}

} // namespace

CodeTargetButton::CodeTargetButton(PopupMenuService& popupMenus, std::function<bool()> mayOpen, QWidget* parent)
    : QPushButton(parent), m_popupMenus(popupMenus), m_mayOpen(std::move(mayOpen)) {
    setObjectName("CodeTargetButton");
    connect(this, &QPushButton::clicked, this, &CodeTargetButton::openMenu);
    showTarget(m_current);
}

void CodeTargetButton::showTarget(CodeTarget target) {
    m_current = target;
    // The short name fits the button; the tooltip gives the whole caption.
    setText(QString::fromStdString(codeTargetName(target)).toUpper());
    setToolTip(
        u"The compiler the generated code is written for: %1. Click to choose another."_s.arg(captionOf(target)));
}

PopupMenu CodeTargetButton::targetMenu(CodeTarget current) {
    PopupMenu menu;
    int id = 0;
    for (const CodeTarget target : kTargets)
        menu.addItem(++id, captionOf(target)).checked = target == current;
    return menu;
}

void CodeTargetButton::openMenu() {
    if (m_mayOpen && !m_mayOpen())
        return;
    const int choice =
        m_popupMenus.track(targetMenu(m_current), mapToGlobal(QPoint(0, height())), TrackAlignment::Left, window());
    // Id 1 gives VB6 and 2 gives VBA7; an id outside the table, such as 0, emits nothing.
    if (choice >= 1 && choice <= static_cast<int>(std::size(kTargets)))
        emit chosen(kTargets[choice - 1]);
}

} // namespace mz
