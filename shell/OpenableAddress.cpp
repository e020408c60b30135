#include "shell/OpenableAddress.h"

using namespace Qt::StringLiterals;

namespace mz {

std::optional<QUrl> openableAddress(const QString& text) {
    const QUrl address(text.trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    const bool web = scheme == u"http"_s || scheme == u"https"_s;
    if (!address.isValid() || (!web && scheme != u"mailto"_s) || (web && address.host().isEmpty()))
        return std::nullopt;
    return address;
}

} // namespace mz
