#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace mz {

/// Code-page bytes (Windows-1252) as the window shows them.
QString fromCodePage(std::string_view bytes);

/// Typed text as code-page bytes; nothing when some character has no place in the code page.
std::optional<std::string> toCodePage(const QString& text);

/// Text as code-page bytes with each character the code page cannot hold written as "?"; for texts
/// that only name things (a path written into a generated comment).
std::string toCodePageLossy(const QString& text);

} // namespace mz
