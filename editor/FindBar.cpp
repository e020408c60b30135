/*
 * Runs the find bar: typing, the arrow buttons and the Enter keys all lead to one method, which
 * asks the CaptionFinder for the matching rows, picks one, shows its position in the count label
 * and selects it in the lists. The bar keeps no current match of its own; it starts from the row
 * selected in the lists, so a selection made elsewhere moves the search along. An event filter on
 * the text field takes Enter and Esc before the field or the window can use them.
 */
#include "editor/FindBar.h"

#include "editor/CaptionFinder.h"
#include "editor/ParallelLists.h"
#include "editor/StructureModel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>

#include <algorithm>

namespace mz {

FindBar::FindBar(const StructureModel& model, ParallelLists& lists, QListView& structureList, QWidget* parent)
    : QWidget(parent), m_model(model), m_lists(lists), m_structureList(structureList),
      m_finder(std::make_unique<CaptionFinder>(model)) {
    setObjectName(QStringLiteral("FindBar"));
    // It may lie over other controls (the lists' headings) while it is open.
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 2);
    auto* label = new QLabel(QStringLiteral("Find:"), this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("FindText"));
    m_text->setPlaceholderText(QStringLiteral("Caption text (Enter: next, Shift+Enter: previous, Esc: close)"));
    m_text->setClearButtonEnabled(true);
    label->setBuddy(m_text);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("FindCount"));
    // Room for a long count is kept from the start, so that the text field does not change its
    // width as the count changes.
    m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(QStringLiteral("32768 of 32768")));
    const auto button = [this](const QString& name, Qt::ArrowType arrow, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setArrowType(arrow);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        return b;
    };
    QToolButton* previous =
        button(QStringLiteral("FindPrevious"), Qt::UpArrow, QStringLiteral("Previous match (Shift+Enter)"));
    QToolButton* nextButton = button(QStringLiteral("FindNext"), Qt::DownArrow, QStringLiteral("Next match (Enter)"));
    auto* closeButton = new QToolButton(this);
    closeButton->setObjectName(QStringLiteral("FindClose"));
    closeButton->setText(QStringLiteral("\u00D7"));
    closeButton->setToolTip(QStringLiteral("Close (Esc)"));
    closeButton->setAutoRaise(true);
    layout->addWidget(label);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_count);
    layout->addWidget(previous);
    layout->addWidget(nextButton);
    layout->addWidget(closeButton);

    // The search starts at the selected row itself, so a row that still matches stays selected
    // while more is typed. With no selection (-1) it starts at row 0.
    connect(m_text, &QLineEdit::textEdited, this, [this] { goToMatch(std::max(m_lists.selectedRow(0), 0), true); });
    connect(previous, &QToolButton::clicked, this, [this] { next(false); });
    connect(nextButton, &QToolButton::clicked, this, [this] { next(true); });
    connect(closeButton, &QToolButton::clicked, this, &FindBar::close);
    // The keys go to the text field, which has the focus, so the bar sees them only through a
    // filter on it.
    m_text->installEventFilter(this);

    m_openAction.setObjectName(QStringLiteral("FindAction"));
    m_openAction.setText(QStringLiteral("Find"));
    m_openAction.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    m_openAction.setShortcutContext(Qt::WindowShortcut);
    connect(&m_openAction, &QAction::triggered, this, &FindBar::open);
    hide();
}

// Defined here, where CaptionFinder is a complete type, as the unique_ptr needs in order to delete
// it.
FindBar::~FindBar() = default;

void FindBar::open() {
    // The captions are folded as the bar opens rather than at the first key.
    m_finder->prepare();
    show();
    m_text->setFocus(Qt::ShortcutFocusReason);
    // Typing then replaces the old text, while Enter goes on with it.
    m_text->selectAll();
    // The rows or the selection may have changed since the bar was last open, so the kept text is
    // searched again.
    if (!m_text->text().isEmpty())
        goToMatch(std::max(m_lists.selectedRow(0), 0), true);
}

void FindBar::close() {
    hide();
    m_structureList.setFocus(Qt::OtherFocusReason);
}

QString FindBar::countText() const {
    return m_count->text();
}

// Steps one row off the selection so that the current match is not found again. The start may fall
// outside the rows: going back from row 0 passes -1, which matchFrom wraps to the last match.
void FindBar::next(bool forward) {
    const int selected = m_lists.selectedRow(0);
    if (selected < 0)
        goToMatch(forward ? 0 : m_model.rowCount() - 1, forward);
    else
        goToMatch(forward ? selected + 1 : selected - 1, forward);
}

void FindBar::goToMatch(int from, bool forward) {
    // Asked even for an empty text, so that the finder drops its last search. The list is the
    // finder's own and is emptied when the model changes, so the count is made from it before the
    // selection moves.
    const std::vector<int>& matches = m_finder->matchesOf(m_text->text());
    if (m_text->text().isEmpty()) {
        m_count->clear();
        return;
    }
    const int row = matchFrom(matches, from, forward);
    // The selection stays where it was when nothing matches. A text the code page cannot hold ends
    // here too.
    if (row < 0) {
        m_count->setText(QStringLiteral("No match"));
        return;
    }
    // The matches are in row order, so a binary search gives the position: row 5 among 2, 5 and 9
    // is at index 1 and shows as "2 of 3".
    const auto at = std::lower_bound(matches.begin(), matches.end(), row) - matches.begin();
    m_count->setText(QStringLiteral("%1 of %2").arg(at + 1).arg(matches.size()));
    m_lists.selectInAll(row);
    m_structureList.scrollTo(m_structureList.model()->index(row, m_structureList.modelColumn()));
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_text || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter && key->key() != Qt::Key_Escape)
        return false;
    // Qt sends ShortcutOverride ahead of the key press; accepting it makes the key arrive as an
    // ordinary KeyPress, which is handled below.
    if (event->type() == QEvent::ShortcutOverride) {
        // Esc and Enter belong to the bar while its text has the focus, not to a shortcut of the window.
        event->accept();
        return true;
    }
    if (key->key() == Qt::Key_Escape)
        close();
    else
        next(!(key->modifiers() & Qt::ShiftModifier));
    // Returning true keeps the key from the text field, which would otherwise handle it as well.
    return true;
}

} // namespace mz
