#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace mz {

/// The address in `text` when it is one the program may hand to the desktop: a valid http or https
/// address with a host, or a mailto address, which is given without its query and fragment (they
/// could make the mail program attach a file or fill in the mail). Nothing for any other kind (a
/// file, a program, a command line) nor for a mailto without an address: nothing the user's files
/// hold reaches a shell.
std::optional<QUrl> openableAddress(const QString& text);

} // namespace mz
