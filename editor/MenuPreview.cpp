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

/// Builds the popup menus of the derived records, each once, however the submenu links run.
class MenuBuilder {
public:
    MenuBuilder(const MenuStructure& structure, const DerivedMenu& derived, const CodePage& codePage,
                MenuPreview& preview)
        : m_structure(structure), m_derived(derived), m_codePage(codePage), m_preview(preview),
          m_rowsOfMenu(static_cast<std::size_t>(derived.TopMenuNum) + 1),
          m_built(static_cast<std::size_t>(derived.TopMenuNum) + 1),
          m_building(static_cast<std::size_t>(derived.TopMenuNum) + 1, false) {
        for (const auto& record : derived.records) {
            if (record.MenuNum > 0 && record.MenuNum <= derived.TopMenuNum)
                m_rowsOfMenu[static_cast<std::size_t>(record.MenuNum)].push_back(record.ControlIndex);
        }
        // Rows of one menu come in row order, which is also their Place order; the sort keeps it so
        // should a structure ever number them otherwise.
        for (auto& rows : m_rowsOfMenu)
            std::stable_sort(rows.begin(), rows.end(),
                             [this](int a, int b) { return record(a).Place < record(b).Place; });
        numberPictures();
        if (structure.settings().colourMode == ColourMode::UserColours) {
            m_textColour = fromColourValue(structure.settings().menuTextColour);
            m_backColour = fromColourValue(structure.settings().menuBackColour);
        }
    }

    PopupMenu topMenu() {
        // Submenus are numbered before the menus that open them, so building them in number order
        // finds almost every submenu ready.
        for (int menu = 1; menu <= m_derived.TopMenuNum; ++menu)
            build(menu);
        return *m_built[static_cast<std::size_t>(m_derived.TopMenuNum)];
    }

private:
    const ConstructRecord& record(int row) const { return m_derived.records.at(static_cast<std::size_t>(row)); }

    /// The picture elements as the generated bitmap calls number them.
    void numberPictures() {
        m_pictureIndexes = pictureElementsOf(m_derived.records);
        for (const auto& r : m_derived.records) {
            if (const auto& pictures = m_pictureIndexes[static_cast<std::size_t>(r.ControlIndex)])
                m_preview.pictures[r.ItemMagicNum] = {
                    pictureBoxName(m_structure.mapFileUniqueID(), pictures->unchecked, m_codePage),
                    pictureBoxName(m_structure.mapFileUniqueID(), pictures->checked, m_codePage)};
        }
    }

    std::shared_ptr<const PopupMenu> build(int menu) {
        const auto slot = static_cast<std::size_t>(menu);
        if (menu < 1 || menu > m_derived.TopMenuNum || m_building[slot])
            return nullptr; // a link that would open a menu inside itself opens nothing
        if (m_built[slot])
            return m_built[slot];
        m_building[slot] = true;
        PopupMenu built;
        built.textColour = m_textColour;
        built.backColour = m_backColour;
        for (const int row : m_rowsOfMenu[slot])
            addItem(built, record(row));
        m_building[slot] = false;
        m_built[slot] = std::make_shared<const PopupMenu>(std::move(built));
        return m_built[slot];
    }

    void addItem(PopupMenu& menu, const ConstructRecord& r) {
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
        if (r.ItemSubMenu > 0)
            item.submenu = build(r.ItemSubMenu);
        else
            m_preview.caseLines.emplace(
                r.ItemMagicNum, u"Case %1'(%2)"_s.arg(r.ItemMagicNum).arg(fromCodePage(r.CompletePath, m_codePage)));
    }

    const MenuStructure& m_structure;
    const DerivedMenu& m_derived;
    const CodePage& m_codePage;
    MenuPreview& m_preview;
    std::vector<std::vector<int>> m_rowsOfMenu;
    std::vector<std::shared_ptr<const PopupMenu>> m_built;
    std::vector<bool> m_building;
    std::vector<std::optional<PictureElements>> m_pictureIndexes; // by row
    std::optional<QColor> m_textColour;
    std::optional<QColor> m_backColour;
};

} // namespace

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
    const DerivedMenu derived = DeriveConstructRecords(structure, ownCounter);
    MenuPreview preview;
    preview.alignment = trackAlignmentOf(structure.settings().popupAlignment);
    preview.menu = MenuBuilder(structure, derived, codePage, preview).topMenu();
    return preview;
}

QString MenuPreview::caseLine(int id) const {
    const auto line = caseLines.find(id);
    return line == caseLines.end() ? QString() : line->second;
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
