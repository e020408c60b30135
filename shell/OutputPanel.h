#pragma once

#include "core/CodePage.h"
#include "core/Result.h"

#include <QFrame>
#include <QTimer>

#include <array>
#include <filesystem>
#include <functional>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace mz {

class ClickableLabel;
class VbSyntaxHighlighter;

/// The output panel `Picture1`: the four viewer buttons `SelectionButton(0)` to `(3)`, the output box
/// `RichTextBox1`, the enlarge picture `Image1` and the vote label `Label4`. Every text shown here is
/// also put on the clipboard, as the file's text with its CR LF kept. The box shows the code in the
/// colours of the Visual Basic editor.
class OutputPanel final : public QFrame {
    Q_OBJECT
public:
    using ClipboardWriter = std::function<void(const QString&)>;

    OutputPanel(ClipboardWriter clipboard, QWidget* parent);

    /// Shows code-page bytes in the output box and puts them on the clipboard.
    void showText(const std::string& bytes);
    /// Shows a file of the output set; an error naming it when it cannot be read.
    Status showFile(const std::filesystem::path& file);
    /// Decodes what is shown in this code page from here on; the box shows its text again in it (the
    /// clipboard keeps what it was given).
    void setCodePage(const CodePage& codePage);

    /// The viewer buttons as a run leaves them.
    void setViewers(const std::array<bool, 4>& enabled, const QString& thirdCaption);
    QString thirdCaption() const;

    QPlainTextEdit& textBox() const { return *m_text; }
    /// True while the box is still taking in a long text piece by piece; the clipboard has it whole.
    bool isFilling() const { return m_fillTimer.isActive(); }

signals:
    void viewerClicked(int index);
    void enlargeClicked();
    void voteClicked();
    /// The box holds the whole of the text last shown.
    void filled();

private:
    void fillBox(const QString& text);
    void fillNextPiece();

    ClipboardWriter m_clipboard;
    const CodePage* m_codePage = &CodePage::windows1252();
    std::string m_shownBytes; ///< what the box shows, for showing it again in another code page
    std::array<QPushButton*, 4> m_viewers{};
    QPlainTextEdit* m_text = nullptr;
    VbSyntaxHighlighter* m_highlighter = nullptr;
    // A long text goes into the box a piece at a time, between which the window answers.
    QString m_unfilled;
    qsizetype m_filledUpTo = 0;
    QTimer m_fillTimer;
};

} // namespace mz
