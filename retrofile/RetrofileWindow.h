#pragma once

#include <QWidget>

#include <filesystem>

namespace mz::retrofile {

class RetrofileNotifier;

/// The application's title: the title of every message box.
inline constexpr const char* kRetrofileTitle = "Retrofile";

/// Retrofile's one window: a single button that converts the map files of the older format in one
/// folder, reports, and ends the program.
class RetrofileWindow final : public QWidget {
public:
    RetrofileWindow(std::filesystem::path folder, RetrofileNotifier& notifier, QWidget* parent = nullptr);

    /// Shows the window and the start message that explains what the program does.
    void start();

    /// The button's Click: converts the folder's map files, beeping once per converted file, shows
    /// the closing message and closes the window, which ends the program.
    void ConvertLegacyMaps();

private:
    void finish(const QString& message);

    std::filesystem::path m_folder;
    RetrofileNotifier& m_notifier;
};

} // namespace mz::retrofile
