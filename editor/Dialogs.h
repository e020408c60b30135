#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace mz {

/// One entry of a file dialog's type list: "Map Files" with the pattern "*.Map".
struct FileFilter {
    QString description;
    QString pattern;
};
using FilterList = std::vector<FileFilter>;

/// The answer to "the structure has unsaved changes".
enum class SaveChoice { Save, Discard, Cancel };

/// Every modal question the program asks. The window reaches the user only through this, so a test
/// can play the answers and no test ever waits for a person. All texts are UTF-8 QStrings.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    /// A message with the OK button only.
    virtual void message(const QString& text, const QString& title) = 0;
    /// A line of text; an empty text when the user cancels.
    virtual QString input(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    /// A file to open; empty when cancelled. The file need not exist.
    virtual QString openFile(const FilterList& filters, const QString& startFolder, const QString& title) = 0;
    /// A file to save to, starting with `startFile` when it is not empty; empty when cancelled.
    virtual QString saveFile(const FilterList& filters, const QString& startFolder, const QString& startFile,
                             const QString& title) = 0;
    /// A colour, starting at `initial`; nothing when cancelled.
    virtual std::optional<QColor> chooseColour(const QColor& initial) = 0;
    /// Save, Discard or Cancel.
    virtual SaveChoice askSaveDiscardCancel(const QString& text, const QString& title) = 0;
    /// Yes (true) or No (false).
    virtual bool askYesNo(const QString& text, const QString& title) = 0;
};

} // namespace mz
