#include "formimport/ClickProcedureIndex.h"

#include "core/VbText.h"

namespace mz {

using namespace vbtext;

std::optional<SubHead> parseSubHead(std::string_view line) {
    const auto head = procedureHeadOf(line);
    if (!head || head->kind != ProcedureKind::Sub)
        return std::nullopt;
    SubHead sub{std::string(head->name), false};
    std::string_view rest = trimLeft(head->rest);
    if (isEmptyOrComment(rest))
        return sub; // "Sub Name" without parentheses takes no parameters
    if (rest.front() != '(')
        return std::nullopt;
    rest = trimLeft(rest.substr(1));
    if (rest.starts_with(')')) {
        // Anything but a comment after the parentheses is not a head VB6 would have written.
        sub.hasParameters = !isEmptyOrComment(rest.substr(1));
        return sub;
    }
    sub.hasParameters = true;
    return sub;
}

ClickProcedureIndex ClickProcedureIndex::of(const FormFile& form, const CodePage& codePage) {
    ClickProcedureIndex index;
    index.m_codePage = &codePage;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t open = kNone; // the procedure whose "End Sub" is awaited
    const auto cutOpen = [&](std::size_t line, bool closed) {
        if (open == kNone)
            return;
        index.m_procedures[open].endLine = line;
        index.m_procedures[open].closed = closed;
        open = kNone;
    };
    for (std::size_t i = 0; i < form.lineCount(); ++i) {
        const std::string_view line = form.line(i);
        if (isEndSubLine(line)) {
            cutOpen(i, true);
            continue;
        }
        if (!procedureHeadOf(line))
            continue;
        // Any procedure head ends a Sub that had no "End Sub"; only a Sub's head begins one.
        cutOpen(i, false);
        auto head = parseSubHead(line);
        if (!head)
            continue;
        index.m_firstByFoldedName.try_emplace(codePage.foldedAsciiCase(head->name), index.m_procedures.size());
        open = index.m_procedures.size();
        index.m_procedures.push_back(SubProcedure{std::move(head->name), i, i, false, head->hasParameters});
    }
    cutOpen(form.lineCount(), false);
    return index;
}

const SubProcedure* ClickProcedureIndex::find(std::string_view name) const {
    const auto found = m_firstByFoldedName.find(m_codePage->foldedAsciiCase(name));
    return found == m_firstByFoldedName.end() ? nullptr : &m_procedures[found->second];
}

} // namespace mz
