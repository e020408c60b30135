#pragma once

#include "core/Result.h"

#include <QWidget>

#include <filesystem>

class QTextBrowser;
class QToolButton;

namespace mz {

/// The help file of the application folder.
inline constexpr const char* kHelpFile = "Zindle.hlp";

/// The program's help: a window showing the shipped help file, which holds HTML, with Back and
/// Forward over the topics visited (Alt+Left and Alt+Right too); Esc closes it. What the help shows
/// besides its own text (pictures, style sheets, the pages it links to) comes only from regular files
/// of the help file's own folder, the application folder.
class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner);
    ~HelpWindow() override;

    /// Shows the help file from its top, in `area` of the screen when it is not empty; an error naming
    /// the file when it is missing, unreadable or too large.
    Status showHelpFile(const std::filesystem::path& file, const QRect& area = {});

    QTextBrowser& browser() const;
    QToolButton& backButton() const { return *m_back; }
    QToolButton& forwardButton() const { return *m_forward; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Browser;
    Browser* m_browser = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
};

} // namespace mz
