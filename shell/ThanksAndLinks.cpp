/*
 * Reads the credit and link texts of the window menu from a settings file. It begins with a full
 * set of defaults and overwrites single fields as usable lines turn up, so a result is complete at
 * every point where reading may stop.
 */
#include "shell/ThanksAndLinks.h"

#include "core/TextFile.h"
#include "editor/CodePageText.h"

#include <array>

using namespace Qt::StringLiterals;

namespace mz {

namespace {
// Six short settings; anything much larger is not this file.
constexpr ReadLimit kLinksFileLimit{kMegabyte, "a file of credits and links"};
} // namespace

// The values are matched to the fields by position, so their order must be that of the struct's
// declaration.
ThanksAndLinks ThanksAndLinks::defaults() {
    return {u"Thanks to Q.X., who wrote MenuZindle"_s,
            u"Thanks to the MenuZindle team"_s,
            u"Mail: zindle@example.org"_s,
            u"Visit the home page"_s,
            u"https://example.org/qx/"_s,
            u"https://example.org/menuzindle/"_s};
}

ThanksAndLinks ThanksAndLinks::read(const std::filesystem::path& file) {
    ThanksAndLinks settings = defaults();
    const auto lines = readTextLines(file, kLinksFileLimit);
    if (!lines)
        return settings;
    // The pointers lead into the local settings, so a write through them changes what is returned.
    const std::array<std::pair<const char*, QString*>, 6> names = {{{"PersonCredit", &settings.personCredit},
                                                                    {"TeamCredit", &settings.teamCredit},
                                                                    {"Email", &settings.email},
                                                                    {"LinkCaption", &settings.linkCaption},
                                                                    {"PersonLink", &settings.personLink},
                                                                    {"TeamLink", &settings.teamLink}}};
    for (const std::string& line : *lines) {
        const QString text = fromCodePage(line);
        // Only the first "=" divides the line: "TeamCredit = a=b" gives the name "TeamCredit" and
        // the value "a=b".
        const qsizetype equals = text.indexOf(u'=');
        if (text.trimmed().startsWith(u';') || equals < 0)
            continue;
        const QString name = text.left(equals).trimmed();
        const QString value = text.mid(equals + 1).trimmed();
        if (value.isEmpty())
            continue;
        for (const auto& [known, setting] : names) {
            // An unknown name matches nothing, and when a name is repeated its last non-empty
            // value stays.
            if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
                *setting = value;
        }
    }
    return settings;
}

} // namespace mz
