#pragma once

#include "core/Result.h"

#include <QUrl>

#include <filesystem>

namespace mz {

/// The file of the vote label's address, in the application folder.
inline constexpr const char* kVoteAddressFile = "InetAdress.txt";

/// The address in the address file: its first field (up to the first comma or the end of the first
/// line; a field in double quotes without them). Only http, https and mailto addresses are given
/// back: nothing from the file is handed to a shell. Errors name the file: missing or unreadable,
/// empty, or holding an address of another kind.
Result<QUrl> readVoteAddress(const std::filesystem::path& file);

} // namespace mz
