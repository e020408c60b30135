#pragma once

#include "core/CodePage.h"
#include "core/MenuStructure.h"
#include "editor/StructureChange.h"

#include <QAbstractTableModel>

#include <functional>
#include <string>
#include <vector>

namespace mz {

/// The one menu structure of the window, as a Qt model: row i is the structure's row i, and its four
/// columns are the four parallel lists (caption, item type, item state, picture flag), which show
/// the item's codes as its map file holds them. Each list is a
/// view of one column. Every change goes through here, so the views hear of exactly what changed: a
/// moved row is a move, never a rebuild of the lists.
class StructureModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { CaptionColumn = 0, TypeColumn = 1, StateColumn = 2, PictureColumn = 3 };

    explicit StructureModel(QObject* parent = nullptr);

    const MenuStructure& structure() const { return m_structure; }
    /// The code page the structure's texts are shown, typed and saved in.
    const CodePage& codePage() const { return *m_codePage; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void appendStructureRow(MenuItem row);
    void insertStructureRow(int index, MenuItem row);
    void removeStructureRow(int index);
    void replaceStructureRow(int index, MenuItem row);
    void moveStructureRow(int from, int to);
    /// Inserts the rows in order, the first at `index`; the views hear of one insertion.
    void insertStructureRows(int index, std::vector<MenuItem> rows);
    /// Removes `count` rows from `first` on; the views hear of one removal.
    void removeStructureRows(int first, int count);
    /// Moves a block of rows (a row with its subtree); the views hear of one move.
    void moveStructureRows(const BlockMove& move);
    /// Rewrites every row in place through `change` (the row count stays); the views hear of one
    /// change over the whole range, however many rows there are.
    void changeEveryRow(const std::function<MenuItem(const MenuItem&)>& change);
    /// Rewrites the given rows in place; the views hear of one change over the span they lie in.
    void rewriteStructureRows(const std::vector<IndexedRow>& rows);
    /// Replaces every row (an import).
    void setStructureRows(std::vector<MenuItem> rows);
    /// Replaces the whole structure (a load); the recorder hears that nothing before it can be taken back.
    void replaceStructure(MenuStructure structure);

    void setSettings(const BehaviourSettings& settings);
    /// Settings that the window starts with rather than a change of the user's: the structure stays
    /// as modified as it was.
    void setStartSettings(const BehaviourSettings& settings);
    void setIdentity(MapIdentity identity);
    void setMapFilePath(std::string path);
    /// Shows and reads every text in another code page from here on. The bytes held stay as they are
    /// and the structure stays as modified as it was; the views hear of a change of every row.
    void setCodePage(const CodePage& codePage);
    /// For the undo history, which knows whether the structure is back where it was last saved.
    void markStructureModified(bool modified);

    /// Hears of every change of the rows and settings from here on (not of the start settings, nor of
    /// the identity); null for none. The recorder must outlive its attachment.
    void setChangeRecorder(StructureChangeRecorder* recorder) { m_recorder = recorder; }

signals:
    void identityChanged();
    void settingsChanged();
    void codePageChanged();

private:
    void recordChange(StructureChange change);

    MenuStructure m_structure;
    const CodePage* m_codePage = &CodePage::windows1252();
    StructureChangeRecorder* m_recorder = nullptr;
};

} // namespace mz
