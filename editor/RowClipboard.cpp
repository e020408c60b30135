/*
 * Carries menu rows to and from clipboard text by joining the map file's row format with the code
 * page conversion in both directions.
 */
#include "editor/RowClipboard.h"

#include "core/MapFile.h"
#include "editor/CodePageText.h"

#include <QStringList>

namespace mz {

QString rowsAsClipboardText(const std::vector<MenuItem>& rows, const CodePage& codePage) {
    return fromCodePage(formatMapFileRows(rows), codePage);
}

Result<std::vector<MenuItem>> rowsFromClipboardText(const QString& text, const CodePage& codePage) {
    std::optional<std::string> bytes = toCodePage(text, codePage);
    if (!bytes) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        qsizetype line = 0;
        while (line < lines.size() && toCodePage(lines[line], codePage))
            ++line;
        return makeError(ErrorCode::Refused, "Line " + std::to_string(line + 1) +
                                                 " of the text holds a character that " +
                                                 codePageTitle(codePage).toStdString() + " cannot hold.");
    }
    return parseMapFileRows(*bytes);
}

} // namespace mz
