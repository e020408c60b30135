#include "shell/OpenableAddress.h"

namespace mz {

std::optional<QUrl> openableAddress(const QString& text) {
    const QUrl address(text.trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    const bool web = scheme == "http" || scheme == "https";
    if (!address.isValid() || (!web && scheme != "mailto") || (web && address.host().isEmpty()))
        return std::nullopt;
    return address;
}

} // namespace mz
