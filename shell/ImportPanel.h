#pragma once

#include "core/CodePage.h"
#include "workflows/ImportSource.h"

#include <QFrame>

#include <string>
#include <vector>

class QListWidget;
class QListWidgetItem;

namespace mz {

/// The import panel `Picture2`: the label `Label3`, the list `List6` of the menus found in a form
/// (first "'Take Them All'", then each top-level menu, each entry tied to its control name and its
/// place among the top-level menus), the hidden `List7` of the Click procedure heads of the imported
/// rows and the button `Command16` "Cancel".
class ImportPanel final : public QFrame {
    Q_OBJECT
public:
    explicit ImportPanel(QWidget* parent);

    /// Fills `List6`: "'Take Them All'" and the menus found.
    void listMenus(const std::vector<FoundMenu>& menus);
    void clearMenus();

    /// Shows the found menus and List7 in this code page from here on, those listed now included.
    void setCodePage(const CodePage& codePage);

    /// The Click procedure heads of the imported rows, entry i for row i (code-page text).
    const std::vector<std::string>& List7() const { return m_list7; }
    void setList7(std::vector<std::string> heads);

    QListWidget& List6() const { return *m_list6; }

signals:
    /// An entry of `List6` was chosen: the whole form (position -1) or a top-level menu's position.
    void entryChosen(int position);
    void cancelled();

private:
    void choose(QListWidgetItem* entry);
    void showMenus();
    void showList7();

    QListWidget* m_list6 = nullptr;
    QListWidget* m_list7View = nullptr;
    std::vector<std::string> m_list7;
    std::vector<FoundMenu> m_menus;
    const CodePage* m_codePage = &CodePage::windows1252();
};

} // namespace mz
