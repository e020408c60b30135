#pragma once

class QAction;
class QWidget;

namespace mz {

/// The two small buttons beside the lists, "UndoButton" over "RedoButton", each showing its action's
/// state: enabled when there is a step to take back or to make again, the step named in the tooltip.
QWidget* makeUndoButtons(QAction& undo, QAction& redo, QWidget* parent);

} // namespace mz
