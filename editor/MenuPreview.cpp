#include "editor/MenuPreview.h"

#include "codegen/PictureElements.h"
#include "core/Derivation.h"
#include "core/StructureValidator.h"
#include "editor/CodePageText.h"
#include "editor/ColourValue.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace mz {
namespace {

QString pictureBoxName(const std::string& mapFileUniqueID, int index, const CodePage& codePage) {
    return u"MenuPicBox%1(%2)"_s.arg(fromCodePage(mapFileUniqueID, codePage)).arg(index);
}

/// Which submenu each row opens, as building every menu in number order, each once, links them: a
/// link into a menu that is still being built (one that would open inside itself) opens nothing.
/// Only the links are followed, so this costs a pass over the rows, not the building of the menus.
std::vector<int> submenusOpened(const DerivedMenu& derived, const std::vector<std::vector<int>>& rowsOfMenu) {
    enum class Visit : unsigned char { NotYet, Building, Done };
    std::vector<Visit> visits(rowsOfMenu.size(), Visit::NotYet);
    std::vector<int> opened(derived.records.size(), 0);
    const auto visit = [&](const auto& self, int menu) -> void {
        visits[static_cast<std::size_t>(menu)] = Visit::Building;
        for (const int row : rowsOfMenu[static_cast<std::size_t>(menu)]) {
            const ConstructRecord& r = derived.records[static_cast<std::size_t>(row)];
            const int target = r.ItemSubMenu;
            if (r.isSeparator() || target < 1 || target > derived.TopMenuNum ||
                visits[static_cast<std::size_t>(target)] == Visit::Building)
                continue;
            if (visits[static_cast<std::size_t>(target)] == Visit::NotYet)
                self(self, target);
            opened[static_cast<std::size_t>(row)] = target;
        }
        visits[static_cast<std::size_t>(menu)] = Visit::Done;
    };
    for (int menu = 1; menu <= derived.TopMenuNum; ++menu)
        if (visits[static_cast<std::size_t>(menu)] == Visit::NotYet)
            visit(visit, menu);
    return opened;
}

} // namespace

/// What the menus of a preview are built from, kept for the submenus that are opened later.
class MenuPreview::Menus {
public:
    Menus(const MenuStructure& structure, DerivedMenu derived, const CodePage& codePage)
        : m_derived(std::move(derived)), m_codePage(codePage),
          m_rowsOfMenu(static_cast<std::size_t>(m_derived.TopMenuNum) + 1) {
        for (const auto& record : m_derived.records) {
            if (record.MenuNum > 0 && record.MenuNum <= m_derived.TopMenuNum)
                m_rowsOfMenu[static_cast<std::size_t>(record.MenuNum)].push_back(record.ControlIndex);
        }
        // Rows of one menu come in row order, which is also their Place order; the sort keeps it so
        // should a structure ever number them otherwise.
        for (auto& rows : m_rowsOfMenu)
            std::stable_sort(rows.begin(), rows.end(),
                             [this](int a, int b) { return record(a).Place < record(b).Place; });
        m_submenuOfRow = submenusOpened(m_derived, m_rowsOfMenu);
        m_pictureIndexes = pictureElementsOf(m_derived.records);
        if (structure.settings().colourMode == ColourMode::UserColours) {
            m_textColour = fromColourValue(structure.settings().menuTextColour);
            m_backColour = fromColourValue(structure.settings().menuBackColour);
        }
    }

    int topMenuNumber() const { return m_derived.TopMenuNum; }
    int builtCount() const { return m_builtCount; }

    /// The picture elements as the generated bitmap calls number them.
    std::map<int, PreviewPictures> pictureNames(const std::string& mapFileUniqueID) const {
        std::map<int, PreviewPictures> names;
        for (const auto& r : m_derived.records) {
            if (const auto& pictures = m_pictureIndexes[static_cast<std::size_t>(r.ControlIndex)])
                names[r.ItemMagicNum] = {pictureBoxName(mapFileUniqueID, pictures->unchecked, m_codePage),
                                         pictureBoxName(mapFileUniqueID, pictures->checked, m_codePage)};
        }
        return names;
    }

    /// The command of that id in a menu of the preview: a row that is no separator and opens no
    /// submenu.
    QString caseLine(int id) const {
        for (int menu = 1; menu <= m_derived.TopMenuNum; ++menu)
            for (const int row : m_rowsOfMenu[static_cast<std::size_t>(menu)]) {
                const ConstructRecord& r = record(row);
                if (r.ItemMagicNum == id && !r.isSeparator() && r.ItemSubMenu <= 0)
                    return u"Case %1'(%2)"_s.arg(r.ItemMagicNum).arg(fromCodePage(r.CompletePath, m_codePage));
            }
        return {};
    }

    /// Builds menu `menu`; its submenus are built when they are opened.
    static std::shared_ptr<const PopupMenu> build(const std::shared_ptr<Menus>& menus, int menu) {
        ++menus->m_builtCount;
        auto built = std::make_shared<PopupMenu>();
        built->textColour = menus->m_textColour;
        built->backColour = menus->m_backColour;
        for (const int row : menus->m_rowsOfMenu[static_cast<std::size_t>(menu)])
            menus->addItem(menus, *built, menus->record(row));
        return built;
    }

private:
    const ConstructRecord& record(int row) const { return m_derived.records.at(static_cast<std::size_t>(row)); }

    void addItem(const std::shared_ptr<Menus>& self, PopupMenu& menu, const ConstructRecord& r) const {
        // A separator is only a separator: the generated code gives it no type flag but MFT_SEPARATOR.
        const ItemFlags& flags = r.flags;
        PopupMenuItem& item = r.isSeparator() ? menu.addSeparator(r.ItemMagicNum)
                                              : menu.addItem(r.ItemMagicNum, fromCodePage(r.Caption, m_codePage));
        if (!item.separator) {
            item.columnBreak = flags.columnBreak;
            item.radioCheck = flags.checkStyle == CheckStyle::Radio;
        }
        if (flags.availability == Availability::Grayed)
            item.availability = ItemAvailability::Grayed;
        else if (flags.availability == Availability::Disabled)
            item.availability = ItemAvailability::Disabled;
        item.isDefault = flags.isDefault();
        item.checked = flags.startState == StartState::Checked;
        // A separator's picture element is counted, as the bitmap calls count it, but never shown.
        if (item.separator)
            return;
        if (const auto& pictures = m_pictureIndexes[static_cast<std::size_t>(r.ControlIndex)]) {
            item.picture = MenuPreview::placeholderPicture(pictures->unchecked);
            if (pictures->checked != pictures->unchecked)
                item.checkedPicture = MenuPreview::placeholderPicture(pictures->checked);
        }
        if (const int submenu = m_submenuOfRow[static_cast<std::size_t>(r.ControlIndex)])
            item.submenu = SubmenuLink::builtOnOpen([self, submenu] { return build(self, submenu); });
    }

    DerivedMenu m_derived;
    const CodePage& m_codePage;
    std::vector<std::vector<int>> m_rowsOfMenu;
    std::vector<int> m_submenuOfRow;                              // the menu each row opens, 0 for none
    std::vector<std::optional<PictureElements>> m_pictureIndexes; // by row
    std::optional<QColor> m_textColour;
    std::optional<QColor> m_backColour;
    int m_builtCount = 0;
};

TrackAlignment trackAlignmentOf(PopupAlignment alignment) {
    switch (alignment) {
    case PopupAlignment::LeftDown:
        return TrackAlignment::Right; // TPM_RIGHTALIGN: the menu's right edge at the point
    case PopupAlignment::RightDown:
        return TrackAlignment::Left;
    case PopupAlignment::CenterDown:
        return TrackAlignment::Centre;
    }
    return TrackAlignment::Right;
}

Result<MenuPreview> MenuPreview::of(const MenuStructure& structure, const CodePage& codePage) {
    if (structure.empty())
        return makeError(ErrorCode::Refused, "There is no menu to preview yet: the structure has no items. Add "
                                             "items with the menu of the structure building box first.");
    if (const auto problems = validateStructure(structure, codePage); !problems.empty())
        return makeError(ErrorCode::Refused, structureRefusalMessage(problems));
    CheckVarCounter ownCounter;
    MenuPreview preview;
    preview.m_menus = std::make_shared<Menus>(structure, DeriveConstructRecords(structure, ownCounter), codePage);
    preview.alignment = trackAlignmentOf(structure.settings().popupAlignment);
    preview.pictures = preview.m_menus->pictureNames(structure.mapFileUniqueID());
    preview.menu = *Menus::build(preview.m_menus, preview.m_menus->topMenuNumber());
    return preview;
}

QString MenuPreview::caseLine(int id) const {
    return m_menus ? m_menus->caseLine(id) : QString();
}

int MenuPreview::builtMenuCount() const {
    return m_menus ? m_menus->builtCount() : 0;
}

QPixmap MenuPreview::placeholderPicture(int index) {
    QFont font;
    font.setPixelSize(10);
    const QString label = QString::number(index);
    const int width = std::max(16, QFontMetrics(font).horizontalAdvance(label) + 6);
    QPixmap picture(width, 16);
    picture.fill(QColor(0xFF, 0xFF, 0xE0));
    QPainter painter(&picture);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(0, 0, width - 1, 15);
    painter.setPen(Qt::black);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, width, 16), Qt::AlignCenter, label);
    return picture;
}

} // namespace mz
