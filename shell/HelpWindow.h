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

    /// Shows the help file; an error naming it when it is missing, unreadable or too large. What the
    /// help shows besides its own text (pictures, style sheets, the pages it links to) comes only from
    /// regular files of the help file's own folder, the application folder.
    Status showHelpFile(const std::filesystem::path& file);

protected:
    /// The bytes of a file the help refers to, or no bytes when it lies outside the help file's folder,
    /// is not a regular file or is larger than the help may hold: a help file edited by someone else
    /// reaches no other file, and no device or pipe. Nor does it reach any other kind of address.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    std::filesystem::path m_folder;
};

} // namespace mz
