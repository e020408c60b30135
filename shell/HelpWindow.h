#pragma once

#include "core/Result.h"

#include <QTextBrowser>

#include <filesystem>

namespace mz {

/// The help file of the application folder.
inline constexpr const char* kHelpFile = "Zindle.hlp";

/// The program's help: a window showing the shipped help file, which holds HTML.
class HelpWindow final : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner);

    /// Shows the help file; an error naming it when it is missing or unreadable.
    Status showHelpFile(const std::filesystem::path& file);
};

} // namespace mz
