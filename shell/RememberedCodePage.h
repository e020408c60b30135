#pragma once

#include "core/CodePage.h"

#include <functional>
#include <memory>

class QSettings;

namespace mz {

/// The code page the user last chose in the window, kept in the user's settings of the program beside
/// the recent map files, so that the next window starts in it. Without settings it lasts as long as
/// the object.
class RememberedCodePage {
public:
    using OpenSettings = std::function<std::unique_ptr<QSettings>()>;

    /// The settings key of the page's name.
    static constexpr const char* kSettingsKey = "CodePage";

    /// `openSettings` opens the settings the choice lives in; empty: nothing is stored.
    explicit RememberedCodePage(OpenSettings openSettings);

    /// The page last chosen; null when none was, or when the settings name a page that is unknown or
    /// that this system cannot convert (a hand edit, a settings file from another machine).
    const CodePage* read() const;
    void store(const CodePage& page);

private:
    OpenSettings m_openSettings;
    const CodePage* m_page = nullptr; ///< only without settings
};

} // namespace mz
