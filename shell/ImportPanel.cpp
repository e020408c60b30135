/*
 * Lists the menus of a scanned file and reports the user's choice as a position, leaving the
 * import itself to whoever receives the signal. The menus and List7 are kept as code-page text and
 * converted only for display, so setCodePage can show them anew without another scan. Both list
 * widgets are therefore views, rebuilt from m_menus and m_list7.
 */
#include "shell/ImportPanel.h"

#include "editor/CodePageText.h"
#include "formimport/ImportMessages.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mz {
namespace {
constexpr int kNameRole = Qt::UserRole;
// Holds -1 for the whole file, otherwise the index into m_menus; with two menus the entries carry
// -1, 0 and 1, one less than their rows.
constexpr int kPositionRole = Qt::UserRole + 1;
} // namespace

ImportPanel::ImportPanel(QWidget* parent) : QFrame(parent) {
    setObjectName("Picture2");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    // The panel lies over the structure lists, which would show through without a filled
    // background.
    setAutoFillBackground(true);
    // 3855 x 4095 twips as designed.
    setFixedSize(257, 273);

    auto* label = new QLabel(QString::fromUtf8(kImportListLabel), this);
    label->setObjectName("Label3");
    label->setWordWrap(true);

    m_list6 = new QListWidget(this);
    m_list6->setObjectName("List6");
    connect(m_list6, &QListWidget::itemClicked, this, &ImportPanel::choose);
    // Lets the keyboard choose too, as itemClicked answers only to the mouse.
    connect(m_list6, &QListWidget::itemActivated, this, &ImportPanel::choose);

    m_list7View = new QListWidget(this);
    m_list7View->setObjectName("List7");
    m_list7View->hide();

    auto* cancel = new QPushButton(u"Cancel"_s, this);
    cancel->setObjectName("Command16");
    connect(cancel, &QPushButton::clicked, this, &ImportPanel::cancelled);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list6, 1);
    layout->addWidget(m_list7View);
    layout->addWidget(cancel);
}

void ImportPanel::listMenus(const std::vector<FoundMenu>& menus) {
    m_menus = menus;
    showMenus();
}

void ImportPanel::showMenus() {
    m_list6->clear();
    auto* all = new QListWidgetItem(QString::fromUtf8(kTakeThemAllEntry), m_list6);
    all->setData(kPositionRole, -1);
    for (std::size_t i = 0; i < m_menus.size(); ++i) {
        auto* entry = new QListWidgetItem(fromCodePage(m_menus[i].caption, *m_codePage), m_list6);
        entry->setData(kNameRole, fromCodePage(m_menus[i].name, *m_codePage));
        entry->setData(kPositionRole, static_cast<int>(i));
        // A form's entry shows the caption, so the tip names the control; a resource script's entry
        // begins with the name and goes on with its kind and language, which the narrow list may cut.
        const QString name = fromCodePage(m_menus[i].name, *m_codePage);
        entry->setToolTip(entry->text().startsWith(name) ? entry->text() : name);
    }
}

void ImportPanel::clearMenus() {
    m_menus.clear();
    m_list6->clear();
}

void ImportPanel::setCodePage(const CodePage& codePage) {
    // Only the address is kept, so the code page must outlive its use here.
    m_codePage = &codePage;
    // An empty list has no scan behind it; filling it would offer the "take all" entry with
    // nothing to import.
    if (m_list6->count() > 0)
        showMenus();
    showList7();
}

void ImportPanel::setList7(std::vector<std::string> heads) {
    m_list7 = std::move(heads);
    showList7();
}

// The hidden view only mirrors m_list7; List7() returns the unconverted text, so a character the
// display cannot show is not lost.
void ImportPanel::showList7() {
    m_list7View->clear();
    for (const auto& head : m_list7)
        m_list7View->addItem(fromCodePage(head, *m_codePage));
}

void ImportPanel::choose(QListWidgetItem* entry) {
    if (entry)
        emit entryChosen(entry->data(kPositionRole).toInt());
}

} // namespace mz
