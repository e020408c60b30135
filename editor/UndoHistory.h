#pragma once

#include "editor/StructureChange.h"

#include <QAction>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace mz {

class ParallelLists;
class StructureModel;

/// The row selected in each of the four lists List1 to List4 (-1: none).
using ListSelection = std::array<int, 4>;

/// The undo history of the structure: every change made through the StructureModel is recorded, so
/// that a command of any kind (editing menu, item properties, behaviour panel, import) can be taken
/// back and made again without knowing how. A step is one user command: the changes it made and the
/// selection of the four lists before and after it. A command that changes nothing leaves no step. A
/// load starts the history afresh; a save marks where the structure is saved, and the structure counts
/// as modified exactly when the history stands elsewhere.
class UndoHistory final : public QObject, private StructureChangeRecorder {
    Q_OBJECT
public:
    /// Steps kept; older ones fall off the bottom. A step of a command over every row of the largest
    /// structure keeps two copies of the rows it changed, so the bound keeps memory in reach.
    static constexpr int kUndoLimit = 100;

    /// `mayRun` says whether another command of the window leaves room for an undo or redo now. The
    /// lists must outlive the history.
    UndoHistory(StructureModel& model, ParallelLists& lists, std::function<bool()> mayRun, QObject* parent = nullptr);
    ~UndoHistory() override;

    /// One user command under way: every change made until the last Step of it ends becomes one step of
    /// the history, pushed when it ends. Steps begun inside it join it.
    class Step {
    public:
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        ~Step();
        /// Work outside the structure that belongs to the step (the window caption, files): done after
        /// its changes are taken back, or made again. Nothing is done when the step changed nothing.
        void alsoOnUndo(std::function<void()> action);
        void alsoOnRedo(std::function<void()> action);

    private:
        friend class UndoHistory;
        explicit Step(UndoHistory& history) : m_history(history) {}
        UndoHistory& m_history;
    };
    /// Starts a step named `text` (the undo button's tooltip names it); the selection of the four lists
    /// now is the one an undo gives back.
    [[nodiscard]] Step begin(const QString& text);

    /// Replaces the check of whether an undo or redo may run now.
    void setMayRun(std::function<bool()> mayRun) { m_mayRun = std::move(mayRun); }

    /// Take back / make again the last step; nothing while a command is under way.
    void undo();
    void redo();
    /// The structure was just saved as it stands.
    void markSaved();
    const QUndoStack& stack() const { return m_stack; }

    /// Ctrl+Z and Ctrl+Y, enabled when there is something to take back or make again.
    QAction& undoAction() { return m_undoAction; }
    QAction& redoAction() { return m_redoAction; }

private:
    struct Recorded {
        QString text;
        ListSelection before{};
        ListSelection after{};
        std::vector<StructureChange> changes;
        std::vector<std::function<void()>> onUndo;
        std::vector<std::function<void()>> onRedo;
    };
    class RecordedStep;

    void record(StructureChange change) override;
    void structureReplaced() override;

    void endStep();
    void push(Recorded step);
    void replay(const Recorded& step, bool back);
    bool mayReplay() const;
    void followCleanState();
    ListSelection currentSelection() const;
    void select(const ListSelection& rows);
    void setUpActions();

    StructureModel& m_model;
    ParallelLists& m_lists;
    std::function<bool()> m_mayRun;
    QUndoStack m_stack;
    QAction m_undoAction;
    QAction m_redoAction;
    std::optional<Recorded> m_pending;
    int m_openSteps = 0;
};

} // namespace mz
