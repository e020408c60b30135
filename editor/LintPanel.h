#pragma once

#include "core/StructureLint.h"

#include <QListView>
#include <QTimer>

#include <memory>
#include <vector>

namespace mz {

class StructureModel;

/// The lint panel under the four lists: the findings of the structure as it is now, one line each,
/// naming the row by its number from 1 and its caption, wrapped to the panel's width, or the single
/// line "No problems found.".
/// It looks again after every change of the rows, once per burst of changes, so that a change of
/// every row of a large structure costs one pass. Rows rewritten in place are checked again with the
/// menus they stand in, and only their lines of the panel change; any other change is a full pass. A
/// double-click (or Enter) on a finding asks for its row to be selected.
class LintPanel final : public QListView {
    Q_OBJECT
public:
    explicit LintPanel(const StructureModel& model, QWidget* parent = nullptr);
    ~LintPanel() override;

    const std::vector<LintFinding>& findings() const { return m_linter.findings(); }

    /// How many times a line was wrapped to the panel's width to learn its height: a line is wrapped
    /// once for a width, however often the panel lays its lines out.
    int linesMeasured() const;

signals:
    /// The user asked for the row of a finding (0-based).
    void rowActivated(int row);
    /// The findings were brought up to date with the structure.
    void findingsUpdated();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void changeEvent(QEvent* event) override;

private:
    class FindingsModel;
    class LineDelegate;

    bool keepsItsHeight(const QModelIndex& line);

    void scheduleLint();
    void scheduleRowsLint(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void lintNow();
    void activate(const QModelIndex& index);

    const StructureModel& m_model;
    std::unique_ptr<FindingsModel> m_findingsModel;
    std::unique_ptr<LineDelegate> m_delegate;
    StructureLinter m_linter;
    /// What changed since the last pass: nothing, rows in place (m_firstRow..m_lastRow), or more.
    enum class Pending { Nothing, Rows, Everything } m_pending = Pending::Everything;
    int m_firstRow = 0;
    int m_lastRow = 0;
    QTimer m_coalesce;
};

} // namespace mz
