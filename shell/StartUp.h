#pragma once

#include "shell/MainWindow.h"

#include <chrono>
#include <memory>

namespace mz {

/// How long the splash window stays before the main window comes.
inline constexpr std::chrono::milliseconds kSplashTime{3000};

/// Starts the program: shows the splash window for `splashTime` (tests pass 0), then loads and shows
/// the main window, then closes the splash. Returns the main window, which lives until it is closed.
std::unique_ptr<MainWindow> StartUp(MainWindowServices services, std::chrono::milliseconds splashTime = kSplashTime);

} // namespace mz
