/*
 * Keeps undo and redo as a stack of recorded changes, each with the selections before and after.
 * The model reports its changes to record(), which adds them to the open step or, with none open,
 * pushes a step of their own. A step opened by begin() closes when its Step object is destroyed.
 * Replaying runs the changes back through the model with recording switched off. The model's
 * modified mark follows the stack's clean state after pushes, undos, redos and saves.
 */
#include "editor/UndoHistory.h"

#include "editor/ListSyncGuard.h"
#include "editor/ParallelLists.h"
#include "editor/StructureModel.h"

#include <QKeySequence>

#include <memory>

using namespace Qt::StringLiterals;

namespace mz {

/// A step of the history as the stack holds it. Its changes were already made when it is pushed, so
/// the stack's first call of redo() does nothing.
class UndoHistory::RecordedStep final : public QUndoCommand {
public:
    // The base class copies the text before m_step takes the record over, as bases are initialised
    // before members.
    RecordedStep(UndoHistory& history, Recorded step)
        : QUndoCommand(step.text), m_history(history), m_step(std::move(step)) {}

    void undo() override { m_history.replay(m_step, true); }
    void redo() override {
        // QUndoStack::push calls redo() at once; without this flag the changes would be applied a
        // second time.
        if (m_pushed) {
            m_pushed = false;
            return;
        }
        m_history.replay(m_step, false);
    }

private:
    UndoHistory& m_history;
    Recorded m_step;
    bool m_pushed = true;
};

namespace {

QString implicitStepText(const StructureChange& change) {
    return std::holds_alternative<SettingsChanged>(change) ? QStringLiteral("Menu Behaviour")
                                                           : QStringLiteral("Change");
}

/// The shortcuts of an action: `first`, then the platform's own for the same thing when it differs.
QList<QKeySequence> shortcutsOf(const QKeySequence& first, QKeySequence::StandardKey platform) {
    // The order matters: QAction::shortcut() returns the first key, and that is the one the
    // tooltips show.
    QList<QKeySequence> keys{first};
    for (const QKeySequence& key : QKeySequence::keyBindings(platform)) {
        if (!keys.contains(key))
            keys.push_back(key);
    }
    return keys;
}

} // namespace

UndoHistory::UndoHistory(StructureModel& model, ParallelLists& lists, std::function<bool()> mayRun, QObject* parent)
    : QObject(parent), m_model(model), m_lists(lists), m_mayRun(std::move(mayRun)) {
    // Qt accepts a limit only while the stack is empty, so this stands ahead of any push.
    m_stack.setUndoLimit(kUndoLimit);
    connect(&m_stack, &QUndoStack::cleanChanged, this, &UndoHistory::followCleanState);
    // cleanChanged alone is not enough: going from one unsaved state to another does not emit it,
    // yet the replayed edits may have touched the model's mark.
    connect(&m_stack, &QUndoStack::indexChanged, this, &UndoHistory::followCleanState);
    setUpActions();
    m_model.setChangeRecorder(this);
}

UndoHistory::~UndoHistory() {
    // The stack empties itself as it goes, after the actions went, and says so.
    disconnect(&m_stack, nullptr, this, nullptr);
    m_model.setChangeRecorder(nullptr);
}

void UndoHistory::setUpActions() {
    m_undoAction.setObjectName("UndoAction");
    m_undoAction.setText(u"Undo"_s);
    m_undoAction.setShortcuts(shortcutsOf(QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence::Undo));
    m_redoAction.setObjectName("RedoAction");
    m_redoAction.setText(u"Redo"_s);
    m_redoAction.setShortcuts(shortcutsOf(QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence::Redo));
    // Gives "Undo Change (Ctrl+Z)" when there is a step and "Undo (Ctrl+Z)" when there is none.
    // The stack reports availability and text by separate signals, so each handler reads the other
    // value from the stack and the last one to arrive leaves both right.
    const auto follow = [](QAction& action, const QString& verb, bool can, const QString& text) {
        action.setEnabled(can);
        const QString key = action.shortcut().toString(QKeySequence::NativeText);
        action.setToolTip(can ? u"%1 %2 (%3)"_s.arg(verb, text, key) : u"%1 (%2)"_s.arg(verb, key));
    };
    connect(&m_stack, &QUndoStack::canUndoChanged, this,
            [this, follow](bool can) { follow(m_undoAction, u"Undo"_s, can, m_stack.undoText()); });
    connect(&m_stack, &QUndoStack::undoTextChanged, this,
            [this, follow](const QString& text) { follow(m_undoAction, u"Undo"_s, m_stack.canUndo(), text); });
    connect(&m_stack, &QUndoStack::canRedoChanged, this,
            [this, follow](bool can) { follow(m_redoAction, u"Redo"_s, can, m_stack.redoText()); });
    connect(&m_stack, &QUndoStack::redoTextChanged, this,
            [this, follow](const QString& text) { follow(m_redoAction, u"Redo"_s, m_stack.canRedo(), text); });
    follow(m_undoAction, u"Undo"_s, false, {});
    follow(m_redoAction, u"Redo"_s, false, {});
    connect(&m_undoAction, &QAction::triggered, this, &UndoHistory::undo);
    connect(&m_redoAction, &QAction::triggered, this, &UndoHistory::redo);
}

// ---------------------------------------------------------------------------------------------------
// Steps

UndoHistory::Step UndoHistory::begin(const QString& text) {
    // Steps nest, and the outermost one gives the text and the first selection. If "A" is open and
    // a command inside it begins "B", the count goes to 2; closing "B" brings it to 1 and pushes
    // nothing, and its changes become part of "A".
    if (m_openSteps++ == 0) {
        m_pending.emplace();
        m_pending->text = text;
        m_pending->before = currentSelection();
    }
    return Step(*this);
}

UndoHistory::Step::~Step() {
    m_history.endStep();
}

void UndoHistory::Step::alsoOnUndo(std::function<void()> action) {
    m_history.m_pending->onUndo.push_back(std::move(action));
}

void UndoHistory::Step::alsoOnRedo(std::function<void()> action) {
    m_history.m_pending->onRedo.push_back(std::move(action));
}

void UndoHistory::endStep() {
    if (--m_openSteps > 0)
        return;
    Recorded step = std::move(*m_pending);
    m_pending.reset();
    // A step without changes is dropped along with its extra actions, so a command that altered
    // nothing leaves the redo steps in place, which a push would delete.
    if (step.changes.empty())
        return;
    step.after = currentSelection();
    push(std::move(step));
}

void UndoHistory::push(Recorded step) {
    // The stack owns its commands.
    m_stack.push(std::make_unique<RecordedStep>(*this, std::move(step)).release());
}

void UndoHistory::record(StructureChange change) {
    if (m_pending) {
        m_pending->changes.push_back(std::move(change));
        return;
    }
    // A change that no command announced (a settings option, a favourite) is a step of its own.
    Recorded step;
    step.text = implicitStepText(change);
    // The change is already made when it is reported, so the present selection serves for both
    // sides.
    step.before = step.after = currentSelection();
    step.changes.push_back(std::move(change));
    push(std::move(step));
}

void UndoHistory::structureReplaced() {
    // The pending step is emptied but kept, because a Step object may still be open and will use
    // it in alsoOnUndo, alsoOnRedo and endStep. Changes recorded after the replacement still
    // count.
    if (m_pending) {
        m_pending->changes.clear();
        m_pending->onUndo.clear();
        m_pending->onRedo.clear();
    }
    m_stack.clear();
    // Clearing a stack that is already empty emits no signal, so the mark is brought up to date by
    // hand.
    followCleanState();
}

// ---------------------------------------------------------------------------------------------------
// Undo and redo

bool UndoHistory::mayReplay() const {
    // No replay while a step is open, since its changes are not on the stack yet, nor while the
    // lists' guard is set. An empty m_mayRun sets no further condition.
    return m_openSteps == 0 && !m_lists.guard().isSet() && (!m_mayRun || m_mayRun());
}

void UndoHistory::undo() {
    if (mayReplay() && m_stack.canUndo())
        m_stack.undo();
}

void UndoHistory::redo() {
    if (mayReplay() && m_stack.canRedo())
        m_stack.redo();
}

void UndoHistory::replay(const Recorded& step, bool back) {
    // The selections that follow the rows, and the ones given back at the end, are the program's own:
    // no property menu opens for them. Nothing replayed is recorded again.
    const ListSyncGuard::Hold hold(m_lists.guard());
    m_model.setChangeRecorder(nullptr);
    if (back) {
        // Each change holds row numbers that were right when it was made, so they are undone last
        // to first. After inserting at 0 and then removing row 5, row 5 has to come back before
        // row 0 goes.
        for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change)
            undoChange(m_model, *change);
    } else {
        for (const StructureChange& change : step.changes)
            redoChange(m_model, change);
    }
    // Selected after the rows are back, as the stored numbers refer to the finished state. The
    // extra actions run after that and so find both rows and selections in place.
    select(back ? step.before : step.after);
    if (back) {
        for (auto action = step.onUndo.rbegin(); action != step.onUndo.rend(); ++action)
            (*action)();
    } else {
        for (const auto& action : step.onRedo)
            action();
    }
    // Attached again last, so that changes the extra actions make to the model are not recorded
    // either.
    m_model.setChangeRecorder(this);
}

void UndoHistory::markSaved() {
    m_stack.setClean();
    // setClean signals only when the clean state changes, so a save with the stack already clean
    // needs this call to clear the model's mark.
    followCleanState();
}

void UndoHistory::followCleanState() {
    m_model.markStructureModified(!m_stack.isClean());
}

// ---------------------------------------------------------------------------------------------------
// The selection of the four lists

ListSelection UndoHistory::currentSelection() const {
    ListSelection rows{};
    for (std::size_t list = 0; list < rows.size(); ++list)
        rows[list] = m_lists.selectedRow(static_cast<int>(list));
    return rows;
}

// Takes the rows in the list order used by currentSelection, so a stored selection can be passed
// back unchanged.
void UndoHistory::select(const ListSelection& rows) {
    for (std::size_t list = 0; list < rows.size(); ++list)
        m_lists.selectRow(static_cast<int>(list), rows[list]);
}

} // namespace mz
