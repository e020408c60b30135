/*
 * Shows a code page on the button and offers the supported ones in a popup menu. A choice is only
 * emitted through chosen(); caption and check mark change when showCodePage() is called. The
 * button keeps a pointer to the page it shows, so that page must outlive it.
 */
#include "shell/CodePageButton.h"

#include "editor/PopupMenuService.h"

using namespace Qt::StringLiterals;

namespace mz {

CodePageButton::CodePageButton(PopupMenuService& popupMenus, std::function<bool()> mayOpen, QWidget* parent)
    : QPushButton(parent), m_popupMenus(popupMenus), m_mayOpen(std::move(mayOpen)) {
    setObjectName("CodePageButton");
    connect(this, &QPushButton::clicked, this, &CodePageButton::openMenu);
    showCodePage(*m_current);
}

void CodePageButton::showCodePage(const CodePage& page) {
    m_current = &page;
    setText(QString::fromStdString(page.name()));
    setToolTip(QString("The code page of map files, forms, the generated code and typed text: %1 (%2). Click to "
                       u"choose another."_s)
                   .arg(QString::fromStdString(page.name()), QString::fromStdString(page.description())));
}

PopupMenu CodePageButton::codePageMenu(const CodePage& current) {
    PopupMenu menu;
    for (const CodePage* page : CodePage::supported()) {
        QString caption = QString::fromStdString(page->name() + ": " + page->description());
        if (!page->isAvailable())
            caption += u" (this system cannot convert it)"_s;
        PopupMenuItem& item = menu.addItem(page->number(), caption);
        // Compared by address, so current must be one of the objects supported() lists, not a
        // copy.
        item.checked = page == &current;
        if (!page->isAvailable())
            item.availability = ItemAvailability::Grayed;
    }
    return menu;
}

void CodePageButton::openMenu() {
    // An empty mayOpen counts as permission.
    if (m_mayOpen && !m_mayOpen())
        return;
    const int choice =
        m_popupMenus.track(codePageMenu(*m_current), mapToGlobal(QPoint(0, height())), TrackAlignment::Left, window());
    // The id is matched against page numbers again, so one that belongs to no available page emits
    // nothing.
    for (const CodePage* page : CodePage::supported())
        if (page->number() == choice && page->isAvailable())
            emit chosen(page);
}

} // namespace mz
