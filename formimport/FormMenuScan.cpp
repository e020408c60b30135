#include "formimport/FormMenuScan.h"

#include "core/VbText.h"

#include <optional>

namespace mz {

namespace {

using namespace vbtext;

constexpr std::string_view kBegin = "Begin";
constexpr std::string_view kEnd = "End";
constexpr std::string_view kMenuBegin = "Begin VB.Menu";
constexpr std::string_view kCaption = "Caption";

// "BeginProperty" opens a property group, not a control; only "Begin" as a word opens a block.
bool opensBlock(std::string_view trimmed) {
    return startsWithWord(trimmed, kBegin);
}

bool closesBlock(std::string_view trimmed) {
    return trimRight(trimmed) == kEnd;
}

bool opensMenu(std::string_view trimmed) {
    return startsWithWord(trimmed, kMenuBegin);
}

// The value of a Caption property line ("Caption = "text""), or nothing when the line is another
// property. A quoted value is the text between its quotes with doubled quotes kept doubled; an
// unquoted value is taken as it stands.
std::optional<std::string> captionValue(std::string_view trimmed) {
    if (!trimmed.starts_with(kCaption))
        return std::nullopt;
    std::string_view rest = trimLeft(trimmed.substr(kCaption.size()));
    if (rest.empty() || rest.front() != '=')
        return std::nullopt;
    rest = trimLeft(rest.substr(1));
    if (rest.empty() || rest.front() != '"')
        return std::string(trimRight(rest));
    std::size_t pos = 1;
    while (pos < rest.size()) {
        if (rest[pos] == '"') {
            if (pos + 1 < rest.size() && rest[pos + 1] == '"') {
                pos += 2;
                continue;
            }
            return std::string(rest.substr(1, pos - 1));
        }
        ++pos;
    }
    // No closing quote: the line was cut; keep what it holds rather than guess.
    return std::string(rest.substr(1));
}

struct OpenBlock {
    std::optional<std::size_t> menu; // index into the menus when the block is a menu
    bool captionSeen = false;
};

} // namespace

FormMenuScan FormMenuScan::of(const FormFile& form) {
    FormMenuScan scan;
    scan.m_formName = form.displayName();
    scan.m_versionWarning = form.lineCount() == 0 || form.line(0) != kVB6FormVersionLine;

    std::vector<OpenBlock> open;
    bool formOpened = false;
    bool formClosed = false;
    for (std::size_t i = 0; i < form.lineCount() && !formClosed; ++i) {
        const std::string_view trimmed = trimLeft(form.line(i));
        if (opensBlock(trimmed)) {
            OpenBlock block;
            // The first block is the form itself; a menu is a control inside it.
            if (formOpened && opensMenu(trimmed)) {
                const int level = static_cast<int>(open.size()) - 1;
                block.menu = scan.m_menus.size();
                if (level == 0)
                    scan.m_topLevel.push_back(scan.m_menus.size());
                scan.m_menus.push_back(FormMenu{std::string(trim(trimmed.substr(kMenuBegin.size()))), {}, level, i});
            }
            formOpened = true;
            open.push_back(block);
        } else if (closesBlock(trimmed)) {
            if (open.empty())
                continue;
            open.pop_back();
            formClosed = open.empty() && formOpened; // the form's own block is closed: the code follows
        } else if (!open.empty() && open.back().menu && !open.back().captionSeen) {
            if (auto caption = captionValue(trimmed)) {
                scan.m_menus[*open.back().menu].caption = std::move(*caption);
                open.back().captionSeen = true;
            }
        }
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (it->menu) {
            scan.m_cutMenu = it->menu;
            break;
        }
    return scan;
}

std::span<const FormMenu> FormMenuScan::itemsOf(std::size_t position) const {
    if (position >= m_topLevel.size())
        return {};
    const std::size_t first = m_topLevel[position] + 1;
    const std::size_t last = position + 1 < m_topLevel.size() ? m_topLevel[position + 1] : m_menus.size();
    return std::span<const FormMenu>(m_menus).subspan(first, last - first);
}

} // namespace mz
