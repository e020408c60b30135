#pragma once

namespace mz {

/// The title of nearly every message box of the program (with its trailing blank).
inline constexpr const char* kMessageTitle = "Q.X. Menu Zindle ";

/// The title of the few message boxes without the blank, which is also the main window's caption when
/// it names no file.
inline constexpr const char* kTitleWithoutBlank = "Q.X. Menu Zindle";

} // namespace mz
