#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QShortcut;
class QWidget;

namespace mz {

class Dialogs;
class PopupMenuService;
class PreviewButton;
class StructureModel;

/// What the preview reaches the window and the world through.
struct MenuPreviewerServices {
    Dialogs* dialogs = nullptr;
    PopupMenuService* popupMenus = nullptr;
    QWidget* owner = nullptr; ///< the window that owns the popup menu and the F5 shortcut
    /// False while another command of the window (a generator run) is under way; no preview then.
    std::function<bool()> mayStartCommand;
};

/// The live preview: the "Preview" button, clicked with the mouse button the designed menu opens
/// with, and F5, at the mouse pointer, show the current structure as the generated code would show
/// it, through the popup menu service, on the side of the point its settings say. A chosen command
/// is reported with its "Case" line; a structure that cannot be shown is explained instead.
class MenuPreviewer final : public QObject {
    Q_OBJECT
public:
    MenuPreviewer(const StructureModel& model, PreviewButton& button, MenuPreviewerServices services,
                  QObject* parent = nullptr);

    /// Shows the preview with its reference point at `globalPoint` (screen coordinates).
    void showAt(QPoint globalPoint);

private:
    void buttonTriggered(Qt::MouseButton button, QPoint globalPoint);
    void describeTrigger();
    bool mayStartCommand() const { return !m_services.mayStartCommand || m_services.mayStartCommand(); }

    const StructureModel& m_model;
    PreviewButton& m_button;
    MenuPreviewerServices m_services;
    QShortcut* m_shortcut = nullptr;
};

} // namespace mz
