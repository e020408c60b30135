#pragma once

#include <QString>

#include <memory>

namespace mz {

/// The clipboard as plain text, so that a test can put its own in its place.
class TextClipboard {
public:
    virtual ~TextClipboard() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

/// The desktop's clipboard, which other programs (another window of this one, a text editor) share.
std::unique_ptr<TextClipboard> systemClipboard();

} // namespace mz
