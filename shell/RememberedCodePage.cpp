/*
 * Keeps the chosen code page by name in the settings, or by address in the object when it was
 * given no way to open settings.
 */
#include "shell/RememberedCodePage.h"

#include <QSettings>

namespace mz {

RememberedCodePage::RememberedCodePage(OpenSettings openSettings) : m_openSettings(std::move(openSettings)) {}

const CodePage* RememberedCodePage::read() const {
    if (!m_openSettings)
        return m_page;
    const std::unique_ptr<QSettings> settings = m_openSettings();
    const std::string name = settings->value(kSettingsKey).toString().toStdString();
    if (name.empty() || !CodePage::nameProblem(name).empty())
        return nullptr;
    return CodePage::byName(name);
}

void RememberedCodePage::store(const CodePage& page) {
    if (!m_openSettings) {
        // Only the address is kept, so the page must outlive its use through read().
        m_page = &page;
        return;
    }
    const std::unique_ptr<QSettings> settings = m_openSettings();
    settings->setValue(kSettingsKey, QString::fromStdString(page.name()));
    settings->sync();
}

} // namespace mz
