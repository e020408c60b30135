#include "editor/LintPanel.h"

#include "editor/StructureModel.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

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

    /// The lines of the given rows (in order) replaced by their findings as they are now; the lines of
    /// other rows stay, and the views hear of the lines that changed only.
    void updateRows(const std::vector<LintFinding>& findings, const std::vector<int>& rows) {
        if (m_lines.isEmpty() || findings.empty()) {
            setFindings(findings); // to or from the one clean line
            return;
        }
        // From the last row to the first, and the structure's own lines last, so that the lines of
        // the rows still to do stay where they are.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            updateRow(findings, *row);
        updateRow(findings, -1);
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
    void updateRow(const std::vector<LintFinding>& findings, int row) {
        const auto [oldBegin, oldEnd] = std::equal_range(m_rows.begin(), m_rows.end(), row);
        const auto [newBegin, newEnd] =
            std::equal_range(findings.begin(), findings.end(), LintFinding{row, {}, {}},
                             [](const LintFinding& a, const LintFinding& b) { return a.row < b.row; });
        const int first = static_cast<int>(oldBegin - m_rows.begin());
        const int oldCount = static_cast<int>(oldEnd - oldBegin);
        const int newCount = static_cast<int>(newEnd - newBegin);
        if (oldCount > newCount) {
            beginRemoveRows({}, first + newCount, first + oldCount - 1);
            m_lines.remove(first + newCount, oldCount - newCount);
            m_rows.erase(m_rows.begin() + first + newCount, m_rows.begin() + first + oldCount);
            endRemoveRows();
        }
        for (int k = 0; k < std::min(oldCount, newCount); ++k) {
            const QString line = QString::fromStdString(newBegin[k].message);
            if (m_lines.at(first + k) == line)
                continue;
            m_lines[first + k] = line;
            emit dataChanged(index(first + k), index(first + k));
        }
        if (newCount > oldCount) {
            beginInsertRows({}, first + oldCount, first + newCount - 1);
            for (int k = oldCount; k < newCount; ++k) {
                m_lines.insert(first + k, QString::fromStdString(newBegin[k].message));
                m_rows.insert(m_rows.begin() + first + k, row);
            }
            endInsertRows();
        }
    }

    QStringList m_lines;
    std::vector<int> m_rows;
};

/// Draws the lines as the style does, and remembers how high each wrapped line is at a width: the
/// panel lays out every line again after a line comes or goes, and wrapping thousands of findings
/// anew each time would make an edit cost all of them.
class LintPanel::LineDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const Key key{option.rect.width(), index.data().toString()};
        if (const auto known = m_sizes.constFind(key); known != m_sizes.cend())
            return *known;
        // The panel asks at two widths (laying out, drawing) for each line it holds; a cache well past
        // that holds lines long gone.
        if (m_sizes.size() > 4 * index.model()->rowCount() + 256)
            m_sizes.clear();
        ++m_measured;
        return *m_sizes.insert(key, QStyledItemDelegate::sizeHint(option, index));
    }

    /// A new font or style wraps every line differently.
    void forget() { m_sizes.clear(); }

    int measured() const { return m_measured; }

private:
    using Key = std::pair<int, QString>;
    mutable QHash<Key, QSize> m_sizes;
    mutable int m_measured = 0;
};

LintPanel::LintPanel(const StructureModel& model, QWidget* parent)
    : QListView(parent), m_model(model), m_findingsModel(std::make_unique<FindingsModel>()),
      m_delegate(std::make_unique<LineDelegate>()) {
    setObjectName("LintPanel");
    setModel(m_findingsModel.get());
    setItemDelegate(m_delegate.get());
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
    connect(&m_model, &QAbstractItemModel::dataChanged, this, &LintPanel::scheduleRowsLint);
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
    // The view lets go of the model and the delegate before they go.
    setModel(nullptr);
    setItemDelegate(nullptr);
}

int LintPanel::linesMeasured() const {
    return m_delegate->measured();
}

void LintPanel::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
    // Qt's list lays out all its lines again when one changes. A line that keeps its height keeps
    // every line where it is: it is only drawn again.
    if (topLeft == bottomRight && keepsItsHeight(topLeft)) {
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    QListView::dataChanged(topLeft, bottomRight, roles);
}

bool LintPanel::keepsItsHeight(const QModelIndex& line) {
    const int next = line.row() + 1;
    if (!line.isValid() || next >= model()->rowCount())
        return false;
    // Where the lines stand comes from the last layout; a line's height is measured for its text now.
    const QRect now = rectForIndex(line);
    const QRect following = rectForIndex(model()->index(next, 0));
    return now.isValid() && following.isValid() && following.top() - now.top() == now.height() + spacing();
}

void LintPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_delegate->forget();
    QListView::changeEvent(event);
}

void LintPanel::scheduleLint() {
    m_pending = Pending::Everything;
    if (!m_coalesce.isActive())
        m_coalesce.start();
}

void LintPanel::scheduleRowsLint(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    if (m_pending == Pending::Nothing) {
        m_pending = Pending::Rows;
        m_firstRow = topLeft.row();
        m_lastRow = bottomRight.row();
    } else if (m_pending == Pending::Rows) {
        m_firstRow = std::min(m_firstRow, topLeft.row());
        m_lastRow = std::max(m_lastRow, bottomRight.row());
    }
    if (!m_coalesce.isActive())
        m_coalesce.start();
}

void LintPanel::lintNow() {
    m_coalesce.stop();
    const Pending pending = std::exchange(m_pending, Pending::Nothing);
    if (pending == Pending::Rows) {
        if (const auto rows = m_linter.rowsRewritten(m_model.structure(), m_model.codePage(), m_firstRow, m_lastRow)) {
            m_findingsModel->updateRows(m_linter.findings(), *rows);
            emit findingsUpdated();
            return;
        }
    } else {
        m_linter.lintAll(m_model.structure(), m_model.codePage());
    }
    m_findingsModel->setFindings(m_linter.findings());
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
