#include "codegen/OrphanedCode.h"

#include "core/OutputFiles.h"
#include "core/TextFile.h"
#include "core/VbText.h"

#include <array>
#include <string_view>

namespace mz {

namespace {

// Blanks never stand inside a double-byte character (no trail byte is a blank), so they can be
// taken out of code-page text byte by byte.
std::string withoutBlanks(std::string_view line) {
    std::string kept;
    for (const char c : line)
        if (!vbtext::isBlank(c))
            kept.push_back(c);
    return kept;
}

// A line of the check-mark placeholder that names the item's variable once or twice: blanks taken
// out, `before` + v + `after`, or `before` + v + `middle` + v + `after` when `middle` is given.
bool isCheckVariableLine(std::string_view compact, std::string_view before, std::string_view middle,
                         std::string_view after) {
    if (compact.size() <= before.size() + after.size() || !compact.starts_with(before) || !compact.ends_with(after))
        return false;
    const std::string_view inner = compact.substr(before.size(), compact.size() - before.size() - after.size());
    if (middle.empty())
        return true;
    const std::size_t cut = inner.find(middle);
    return cut != std::string_view::npos && cut > 0 && inner.substr(0, cut) == inner.substr(cut + middle.size());
}

// The placeholder lines the generator writes under a Case, blanks taken out.
bool isPlaceholderLine(const std::string& compact) {
    static constexpr std::array<std::string_view, 6> kFixed = {
        "Stop",
        "'Dochangeappropriatevariablevaluenow",
        "'Andforyourconvinience.....",
        "Else'incaseitembecomechecked.....",
        "EndIf",
        "",
    };
    for (const std::string_view fixed : kFixed)
        if (compact == fixed)
            return true;
    constexpr std::string_view kClicking = "'Hereistheplacetoputthecodetobeexecutedclicking:";
    if (compact.starts_with(kClicking) && compact.ends_with('.'))
        return true;
    return isCheckVariableLine(compact, "APICheck", "=IIf(APICheck", ",False,True)") ||
           isCheckVariableLine(compact, "IfAPICheck", "", "=TrueThen'incaseitembecomeunchecked.....");
}

} // namespace

bool holdsHandWrittenCode(std::span<const std::string> lines) {
    for (const auto& line : lines)
        if (!isPlaceholderLine(withoutBlanks(line)))
            return true;
    return false;
}

OrphanedCode orphanedCodeOf(const CarriedCode& carried) {
    OrphanedCode orphans;
    TextBuilder text;
    const auto& lines = carried.lines();
    const auto keep = [&](std::string_view head, std::span<const std::string> body) {
        text.addLine(head);
        for (const auto& line : body)
            text.addLine(line);
        ++orphans.blockCount;
    };
    const auto setAside = [&](std::string_view head, std::size_t first, std::size_t end) {
        const auto body = std::span<const std::string>(lines).subspan(first, end - first);
        if (holdsHandWrittenCode(body))
            keep(head, body);
    };
    const DispatchSection& dispatch = carried.dispatch();
    // Comments written between "Select Case menusel" and the first Case stand under that line.
    setAside(kSelectCaseLine, 0, dispatch.leadEnd());
    const auto untaken = carried.untakenBlocks();
    auto next = untaken.begin();
    for (const std::size_t head : dispatch.caseLines) {
        if (next != untaken.end() && next->headLine == head) {
            setAside(lines[head], next->firstLine, next->endLine);
            ++next;
        } else if (vbtext::statementsOf(lines[head]).size() > 1) {
            // A statement after the colon of a Case line that a new Case took ("Case 1002: Beep
            // '(Edit/Font)") would go with the old line, which the new Case line replaces.
            keep(lines[head], {});
        }
    }
    // The new code ends its dispatch with an empty "Case Else" and "End Select" of its own, so what
    // stood after the old End Select, up to the procedure's end, goes too.
    if (dispatch.endSelect)
        setAside(lines[*dispatch.endSelect], *dispatch.endSelect + 1, dispatch.end);
    orphans.bytes = text.take();
    return orphans;
}

std::string orphanedCodeNote(int blockCount) {
    if (blockCount <= 0)
        return {};
    const std::string count = std::to_string(blockCount);
    const std::string file = kOrphanedCodeFile;
    if (blockCount == 1)
        return count + " block of earlier code had no item any more; it was set aside in " + file + ".";
    return count + " blocks of earlier code had no item any more; they were set aside in " + file + ".";
}

} // namespace mz
