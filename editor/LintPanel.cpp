#include "editor/LintPanel.h"

#include "editor/StructureModel.h"

#include <QAbstractListModel>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace mz {
namespace {

constexpr const char* kNoProblems = "No problems found.";

} // namespace

/// The panel's lines: one per finding, or the one line of a clean structure.
class LintPanel::FindingsModel final : public QAbstractListModel {
public:
    void setFindings(const std::vector<LintFinding>& findings) {
        beginResetModel();
        m_lines.clear();
        m_rows.clear();
        m_lines.reserve(static_cast<qsizetype>(findings.size()));
        for (const auto& finding : findings) {
            m_lines.push_back(QString::fromStdString(finding.message));
            m_rows.push_back(finding.row);
        }
        endResetModel();
    }

    /// The structure row of a line; -1 for the clean line and for findings of the whole structure.
    int structureRow(int line) const {
        return line >= 0 && line < static_cast<int>(m_rows.size()) ? m_rows[static_cast<std::size_t>(line)] : -1;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : std::max<int>(1, static_cast<int>(m_lines.size()));
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        return m_lines.isEmpty() ? QString::fromUtf8(kNoProblems) : m_lines.at(index.row());
    }

private:
    QStringList m_lines;
    std::vector<int> m_rows;
};

LintPanel::LintPanel(const StructureModel& model, QWidget* parent)
    : QListView(parent), m_model(model), m_findingsModel(std::make_unique<FindingsModel>()) {
    setObjectName("LintPanel");
    setModel(m_findingsModel.get());
    // A finding is a sentence or two: it wraps to the panel's width, anew when the panel changes,
    // rather than running past its edge. Its tooltip holds it too.
    setWordWrap(true);
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A structure full of mistakes has as many findings: they are laid out a batch at a time, so that
    // the window stays responsive.
    setLayoutMode(QListView::Batched);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setToolTip(u"Possible mistakes in the structure. Double-click one to select its row."_s);
    m_coalesce.setSingleShot(true);
    m_coalesce.setInterval(0);
    connect(&m_coalesce, &QTimer::timeout, this, &LintPanel::lintNow);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&m_model, signal, this, &LintPanel::scheduleLint);
    connect(&m_model, &QAbstractItemModel::rowsMoved, this, &LintPanel::scheduleLint);
    connect(&m_model, &QAbstractItemModel::dataChanged, this, &LintPanel::scheduleLint);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &LintPanel::scheduleLint);
    connect(&m_model, &QAbstractItemModel::layoutChanged, this, &LintPanel::scheduleLint);
    // The findings quote captions, and what counts as an undefined byte is the page's.
    connect(&m_model, &StructureModel::codePageChanged, this, &LintPanel::scheduleLint);
    // Whether the identifier is the structure's own changes with saves, loads and imports.
    connect(&m_model, &StructureModel::identityChanged, this, &LintPanel::scheduleLint);
    connect(this, &QAbstractItemView::doubleClicked, this, &LintPanel::activate);
    lintNow();
}

LintPanel::~LintPanel() {
    // The view lets go of the model before the model goes.
    setModel(nullptr);
}

void LintPanel::scheduleLint() {
    if (!m_coalesce.isActive())
        m_coalesce.start();
}

void LintPanel::lintNow() {
    m_coalesce.stop();
    m_findings = lintStructure(m_model.structure(), m_model.codePage());
    m_findingsModel->setFindings(m_findings);
    emit findingsUpdated();
}

void LintPanel::activate(const QModelIndex& index) {
    const int row = m_findingsModel->structureRow(index.row());
    if (row >= 0)
        emit rowActivated(row);
}

void LintPanel::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        activate(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace mz
