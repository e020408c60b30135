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
/// every row of a large structure costs one pass. A double-click (or Enter) on a finding asks for
/// its row to be selected.
class LintPanel final : public QListView {
    Q_OBJECT
public:
    explicit LintPanel(const StructureModel& model, QWidget* parent = nullptr);
    ~LintPanel() override;

    const std::vector<LintFinding>& findings() const { return m_findings; }

signals:
    /// The user asked for the row of a finding (0-based).
    void rowActivated(int row);
    /// The findings were brought up to date with the structure.
    void findingsUpdated();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class FindingsModel;

    void scheduleLint();
    void lintNow();
    void activate(const QModelIndex& index);

    const StructureModel& m_model;
    std::unique_ptr<FindingsModel> m_findingsModel;
    std::vector<LintFinding> m_findings;
    QTimer m_coalesce;
};

} // namespace mz
