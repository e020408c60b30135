#include "formimport/ClickProcedureIndex.h"

#include "core/VbText.h"

namespace mz {

namespace {

using namespace vbtext;

constexpr std::string_view kEndSub = "End Sub";

// A keyword or name: everything up to a blank, an opening parenthesis or a comment mark. Names
// are taken as bytes, so code-page and double-byte characters stay whole.
std::string_view nextWord(std::string_view& text) {
    text = trimLeft(text);
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end]) && text[end] != '(' && text[end] != '\'')
        ++end;
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

bool isRestEmptyOrComment(std::string_view rest) {
    rest = trimLeft(rest);
    return rest.empty() || rest.front() == '\'';
}

} // namespace

std::optional<SubHead> parseSubHead(std::string_view line) {
    // The keywords are ASCII letters only, and a word that holds a double-byte character holds its
    // lead byte (0x81 or above), so folding such a word byte by byte can never make it a keyword.
    std::string_view rest = line;
    std::string_view word = nextWord(rest);
    for (const std::string_view keyword : {"Private", "Public", "Friend"})
        if (equalsIgnoringAsciiCase(word, keyword)) {
            word = nextWord(rest);
            break;
        }
    if (equalsIgnoringAsciiCase(word, "Static"))
        word = nextWord(rest);
    if (!equalsIgnoringAsciiCase(word, "Sub") || rest.empty() || !isBlank(rest.front()))
        return std::nullopt;
    const std::string_view name = nextWord(rest);
    if (name.empty())
        return std::nullopt;

    SubHead head{std::string(name), false};
    rest = trimLeft(rest);
    if (rest.empty() || rest.front() == '\'')
        return head; // "Sub Name" without parentheses takes no parameters
    if (rest.front() != '(')
        return std::nullopt;
    rest = trimLeft(rest.substr(1));
    if (rest.starts_with(')')) {
        // Anything but a comment after the parentheses is not a head VB6 would have written.
        head.hasParameters = !isRestEmptyOrComment(rest.substr(1));
        return head;
    }
    head.hasParameters = true;
    return head;
}

bool isEndSubLine(std::string_view line) {
    return line.starts_with(kEndSub) && isRestEmptyOrComment(line.substr(kEndSub.size()));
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
        const std::string& line = form.line(i);
        if (isEndSubLine(line)) {
            cutOpen(i, true);
            continue;
        }
        auto head = parseSubHead(line);
        if (!head)
            continue;
        cutOpen(i, false);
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
