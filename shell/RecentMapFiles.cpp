#include "shell/RecentMapFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace mz {
namespace {

/// A list as the settings may hold it after a hand edit or an older program: blanks, duplicates and
/// entries beyond the limit are dropped.
QStringList tidied(const QStringList& entries) {
    QStringList paths;
    for (const QString& entry : entries) {
        if (entry.trimmed().isEmpty())
            continue;
        const QString path = RecentMapFiles::normalised(entry);
        if (!paths.contains(path))
            paths.push_back(path);
        if (paths.size() == RecentMapFiles::kMaxEntries)
            break;
    }
    return paths;
}

} // namespace

RecentMapFiles::RecentMapFiles(OpenSettings openSettings) : m_openSettings(std::move(openSettings)) {}

QString RecentMapFiles::normalised(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QStringList RecentMapFiles::paths() const {
    if (!m_openSettings)
        return m_paths;
    const std::unique_ptr<QSettings> settings = m_openSettings();
    return tidied(settings->value(kSettingsKey).toStringList());
}

void RecentMapFiles::add(const QString& path) {
    QStringList paths = this->paths();
    const QString added = normalised(path);
    paths.removeAll(added);
    paths.push_front(added);
    store(tidied(paths));
}

void RecentMapFiles::remove(const QString& path) {
    QStringList paths = this->paths();
    paths.removeAll(normalised(path));
    store(paths);
}

void RecentMapFiles::store(const QStringList& paths) {
    if (!m_openSettings) {
        m_paths = paths;
        return;
    }
    const std::unique_ptr<QSettings> settings = m_openSettings();
    // An empty list is no entry at all, rather than a value that reads as nothing.
    if (paths.isEmpty())
        settings->remove(kSettingsKey);
    else
        settings->setValue(kSettingsKey, paths);
    settings->sync();
}

} // namespace mz
