/*
 * Fills the button's menu from the stored list of recent map files and reports the entry the user
 * picks. The menu is rebuilt at construction, after a file is remembered or forgotten, and again
 * just before it opens. A pick is reported with the path kept in the entry's data, not with its
 * caption.
 */
#include "shell/RecentMapFilesButton.h"

#include <QAction>
#include <QDir>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace mz {

RecentMapFilesButton::RecentMapFilesButton(RecentMapFiles files, QWidget* parent)
    : QToolButton(parent), m_files(std::move(files)), m_menu(new QMenu(this)) {
    setObjectName("RecentMapFiles");
    setArrowType(Qt::DownArrow);
    setPopupMode(QToolButton::InstantPopup);
    setMenu(m_menu);
    connect(m_menu, &QMenu::aboutToShow, this, &RecentMapFilesButton::showList);
    connect(m_menu, &QMenu::triggered, this, [this](QAction* entry) { emit chosen(entry->data().toString()); });
    showList();
}

void RecentMapFilesButton::remember(const QString& path) {
    m_files.add(path);
    showList();
}

void RecentMapFilesButton::forget(const QString& path) {
    m_files.remove(path);
    showList();
}

void RecentMapFilesButton::showList() {
    m_menu->clear();
    const QStringList paths = m_files.paths();
    int number = 0;
    for (const QString& path : paths) {
        // An ampersand of the path is a character of it, not an accelerator.
        QString shown = QDir::toNativeSeparators(path);
        shown.replace(u'&', u"&&"_s);
        // The path is filled in last, so a "%1" inside it is not taken for a place marker.
        QAction* entry = m_menu->addAction(QString(u"&%1 %2"_s).arg(++number).arg(shown));
        entry->setData(path);
    }
    setEnabled(!paths.isEmpty());
    setToolTip(paths.isEmpty() ? u"Recent map files: none yet"_s : u"Recent map files"_s);
}

} // namespace mz
