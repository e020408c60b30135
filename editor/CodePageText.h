#pragma once

#include "core/CodePage.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace mz {

/// Code-page bytes as the window shows them.
QString fromCodePage(std::string_view bytes, const CodePage& codePage = CodePage::windows1252());

/// Typed text as code-page bytes; nothing when some character has no place in the code page.
std::optional<std::string> toCodePage(const QString& text, const CodePage& codePage = CodePage::windows1252());

/// Text as code-page bytes with each character the code page cannot hold written as "?"; for texts
/// that only name things (a path written into a generated comment).
std::string toCodePageLossy(const QString& text, const CodePage& codePage = CodePage::windows1252());

/// The page's name as a sentence gives it: "Windows-1252", "Windows-949".
QString codePageTitle(const CodePage& codePage);

} // namespace mz
