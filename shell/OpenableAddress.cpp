#include "shell/OpenableAddress.h"

using namespace Qt::StringLiterals;

namespace mz {

std::optional<QUrl> openableAddress(const QString& text) {
    const QUrl address(text.trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    const bool web = scheme == u"http"_s || scheme == u"https"_s;
    if (!address.isValid() || (!web && scheme != u"mailto"_s) || (web && address.host().isEmpty()))
        return std::nullopt;
    if (web)
        return address;
    // A mail address only: a query could make the mail program attach a file ("?attach=/etc/passwd")
    // or fill in a mail that the user did not write.
    QUrl mail(address);
    mail.setQuery(QString());
    mail.setFragment(QString());
    if (mail.path().isEmpty())
        return std::nullopt;
    return mail;
}

} // namespace mz
