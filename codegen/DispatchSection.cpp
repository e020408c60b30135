/*
 * Splits the lines of an earlier generated dispatch into Case blocks. dispatchSectionOf makes one
 * pass that skips continuation lines, counts nested Select Case blocks and records the dispatch's
 * own Case, End Select and End Sub lines; blockEnd and leadEnd then turn those line numbers into
 * exclusive block limits.
 */
#include "codegen/DispatchSection.h"

#include "core/VbText.h"

namespace mz {

namespace {

using namespace vbtext;

bool opensSelect(std::string_view statement) {
    return startsWithKeywords(statement, {"Select", "Case"});
}

bool closesSelect(std::string_view statement) {
    return startsWithKeywords(statement, {"End", "Select"});
}

} // namespace

std::size_t DispatchSection::blockEnd(std::size_t index) const {
    if (index + 1 < caseLines.size())
        return caseLines[index + 1];
    return endSelect.value_or(end);
}

std::size_t DispatchSection::leadEnd() const {
    if (!caseLines.empty())
        return caseLines.front();
    return endSelect.value_or(end);
}

DispatchSection dispatchSectionOf(std::span<const std::string_view> lines) {
    DispatchSection section;
    section.end = lines.size();
    // The input starts inside the dispatch's own Select Case, so zero means its level. For the
    // lines Case 1, Select Case x, Case 2, End Select, Case 4, End Select, End Sub the result is
    // caseLines 0 and 4, endSelect 5, end 6.
    int innerSelects = 0;
    bool continued = false; // the line before went on into this one
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const bool continuation = continued;
        // Updated before the skip, because a continuation line can itself be continued.
        continued = endsWithLineContinuation(line);
        if (continuation)
            continue;
        if (isEndSubLine(line)) {
            section.end = i;
            break;
        }
        if (section.endSelect)
            continue; // what follows the dispatch's End Select, up to the End Sub
        const auto statements = statementsOf(line);
        for (std::size_t s = 0; s < statements.size() && !section.endSelect; ++s) {
            const std::string_view statement = statements[s];
            if (s == 0 && innerSelects == 0 && startsWithKeywords(statement, {"Case"}))
                section.caseLines.push_back(i);
            if (opensSelect(statement)) {
                ++innerSelects;
            } else if (closesSelect(statement)) {
                if (innerSelects == 0)
                    section.endSelect = i;
                else
                    --innerSelects;
            }
        }
    }
    return section;
}

} // namespace mz
