#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QSettings;

namespace mz {

/// The map files the user loaded or saved last, most recent first, without duplicates, at most
/// kMaxEntries. They are kept in the user's settings of the program, read afresh on every use so that
/// two running windows add to one list; without settings they live only as long as the object.
class RecentMapFiles {
public:
    using OpenSettings = std::function<std::unique_ptr<QSettings>()>;

    static constexpr int kMaxEntries = 8;
    /// The settings key of the list.
    static constexpr const char* kSettingsKey = "RecentMapFiles";

    /// `openSettings` opens the settings the list lives in; empty: nothing is stored.
    explicit RecentMapFiles(OpenSettings openSettings);

    /// Absolute paths, most recent first.
    QStringList paths() const;
    /// Puts the file at the top; an entry for the same file further down goes, and so does the ninth.
    void add(const QString& path);
    void remove(const QString& path);

    /// The form the list keeps a path in: absolute, without "." and ".." parts.
    static QString normalised(const QString& path);

private:
    void store(const QStringList& paths);

    OpenSettings m_openSettings;
    QStringList m_paths; ///< only without settings
};

} // namespace mz
