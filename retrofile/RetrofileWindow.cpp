/*
 * Runs the window's one job from start to end: start() shows the window and the start message, a
 * click converts the folder, and finish() reports and closes. The conversion runs directly in the
 * click handler, so the window answers nothing until it returns. Messages and beeps go through the
 * notifier, which is held by reference and must outlive the window.
 */
#include "retrofile/RetrofileWindow.h"

#include "core/LegacyMapConversion.h"
#include "retrofile/RetrofileNotifier.h"

#include <QFile>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace mz::retrofile {

namespace {

// The run of blanks belongs to the text as the program has always shown it.
const char* const kStartMessage =
    "This exe: Converts Qx Popup Forge ver 2.0 Map-s to                           Qx Menu Zindle Map-s. "
    "Copy this exe to directory where ur maps are and run it. That is it. No problem if "
    "Qx Menu Zindle map-s are allso there.";

// Decodes the bytes as Qt decodes file names; QString::fromStdString would take them for UTF-8.
QString fileNameText(const std::string& name) {
    return QFile::decodeName(QByteArray::fromStdString(name));
}

QString namesOf(const std::vector<UnconvertedMapFile>& files) {
    QStringList names;
    for (const auto& file : files)
        names << fileNameText(file.fileName);
    return names.join(QStringLiteral(", "));
}

// Each list is added only when it has entries, so a run without leftovers shows the summary alone.
QString closingMessage(const LegacyConversionResult& result) {
    QString message = QString::fromStdString(conversionSummary(result).text);
    if (!result.skipped.empty())
        message += QStringLiteral("\nNot converted, unreadable or empty: ") + namesOf(result.skipped);
    if (!result.failed.empty())
        message +=
            QStringLiteral("\nNot converted, could not be rewritten (left as they were): ") + namesOf(result.failed);
    return message;
}

} // namespace

RetrofileWindow::RetrofileWindow(std::filesystem::path folder, RetrofileNotifier& notifier, QWidget* parent)
    : QWidget(parent), m_folder(std::move(folder)), m_notifier(notifier) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    auto* button =
        new QPushButton(QStringLiteral("Convert qx Popup Forge ver 2.0 Map-s to Qx Menu Zindle Map-s"), this);
    button->setObjectName(QStringLiteral("Command1"));
    button->setMinimumHeight(48);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this] { ConvertLegacyMaps(); });
}

void RetrofileWindow::start() {
    show();
    m_notifier.showMessage(QString::fromUtf8(kRetrofileTitle), QString::fromUtf8(kStartMessage));
}

void RetrofileWindow::ConvertLegacyMaps() {
    // The mz:: is needed: the bare name would find this method instead of the conversion function.
    auto result = mz::ConvertLegacyMaps(m_folder, [this](const std::string&) { m_notifier.beep(); });
    // An error takes the same way out as a result: its message is shown and the window closes.
    finish(result ? closingMessage(*result) : QString::fromStdString(result.error().message));
}

// The message box waits for the user, so the window stays open behind it until it is dismissed.
void RetrofileWindow::finish(const QString& message) {
    m_notifier.showMessage(QString::fromUtf8(kRetrofileTitle), message);
    close();
}

} // namespace mz::retrofile
