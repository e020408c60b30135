#pragma once

#include <QPlainTextEdit>

namespace mz {

/// The output box: a read-only plain text box whose copied text is plain text only, with each line
/// ended by CR LF as in the generated files, so that a copied selection pastes into the Visual Basic
/// editor exactly as the file's text would.
class OutputTextBox final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit OutputTextBox(QWidget* parent = nullptr);

protected:
    QMimeData* createMimeDataFromSelection() const override;
};

} // namespace mz
