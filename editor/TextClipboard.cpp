/*
 * Implements the text clipboard on Qt's application clipboard, fetched anew on each call, so a
 * QGuiApplication must exist by the time it is used.
 */
#include "editor/TextClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace mz {
namespace {

class SystemClipboard final : public TextClipboard {
public:
    QString text() const override { return QGuiApplication::clipboard()->text(); }
    void setText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
};

} // namespace

std::unique_ptr<TextClipboard> systemClipboard() {
    return std::make_unique<SystemClipboard>();
}

} // namespace mz
