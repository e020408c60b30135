/*
 * Finds the structure rows whose captions hold a typed text, whatever the letter case and
 * accelerator marks. A search turns the text into code-page bytes and folds them through a
 * 256-entry table; the captions go through the same table and are kept folded, one per row. The
 * last text and its matches are kept as well, so that a longer text can narrow them. Signals from
 * the model throw the folded captions and matches away, and the next search makes them again.
 */
#include "editor/CaptionFinder.h"

#include "core/SubtreeEditing.h"
#include "editor/CodePageText.h"
#include "editor/StructureModel.h"

#include <algorithm>
#include <optional>

namespace mz {

FindFolding::FindFolding(const CodePage& codePage) : m_codePage(codePage) {
    for (int byte = 0; byte < 256; ++byte) {
        const char original = static_cast<char>(byte);
        m_fold[static_cast<std::size_t>(byte)] = original;
        // In a double-byte page a byte from 0x80 up may be half a character, so it keeps the
        // unchanged entry set above.
        if (codePage.isDoubleByte() && byte >= 0x80)
            continue;
        const QString character = fromCodePage(std::string_view(&original, 1), codePage);
        const std::optional<std::string> folded = toCodePage(character.toCaseFolded(), codePage);
        // A letter whose other case is no single byte of the page stays as it is.
        if (folded && folded->size() == 1)
            m_fold[static_cast<std::size_t>(byte)] = (*folded)[0];
    }
}

template <class Keep>
std::string FindFolding::folded(std::string_view bytes, Keep keep) const {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = m_codePage.isDoubleByte() ? m_codePage.characterLength(bytes, pos) : 1;
        if (length == 1) {
            if (keep(bytes, pos))
                out += m_fold[static_cast<unsigned char>(bytes[pos])];
        } else {
            out.append(bytes.substr(pos, length));
        }
        pos += length;
    }
    return out;
}

std::string FindFolding::caption(std::string_view caption) const {
    // "&x" shows x underlined, "&&" one "&": an "&" is kept only when the one before it was dropped.
    bool dropped = false;
    // The flag carries over from one byte to the next: in "&&&x" the first "&" is dropped, the
    // second kept and the third dropped, which leaves "&x".
    return folded(caption, [&dropped](std::string_view bytes, std::size_t pos) {
        const bool mark = bytes[pos] == '&' && !dropped;
        dropped = mark;
        return !mark;
    });
}

std::string FindFolding::text(std::string_view text) const {
    return folded(text, [](std::string_view, std::size_t) { return true; });
}

bool FindFolding::holds(std::string_view foldedCaption, std::string_view foldedText) const {
    if (!m_codePage.isDoubleByte())
        return foldedCaption.find(foldedText) != std::string_view::npos;
    std::size_t characterStart = 0;
    // A hit counts when it falls on a character's first byte. If a two-byte character ends in
    // 0x61, a search for "a" hits at 1, but characterStart steps from 0 to 2, so the search goes
    // on from there. Hits come in rising order, so characterStart never has to go back.
    for (std::size_t at = foldedCaption.find(foldedText); at != std::string_view::npos;
         at = foldedCaption.find(foldedText, at + 1)) {
        while (characterStart < at)
            characterStart += m_codePage.characterLength(foldedCaption, characterStart);
        if (characterStart == at)
            return true;
    }
    return false;
}

// Needs the matches in rising order. With 2, 5 and 9, going forward from 6 gives 9 and from 10
// wraps to 2; going back from 4 gives 2 and from 1 wraps to 9.
int matchFrom(const std::vector<int>& matches, int from, bool forward) {
    if (matches.empty())
        return -1;
    if (forward) {
        const auto next = std::lower_bound(matches.begin(), matches.end(), from);
        return next != matches.end() ? *next : matches.front();
    }
    const auto after = std::upper_bound(matches.begin(), matches.end(), from);
    return after != matches.begin() ? *std::prev(after) : matches.back();
}

CaptionFinder::CaptionFinder(const StructureModel& model, QObject* parent) : QObject(parent), m_model(model) {
    // Any change of the rows may change a caption or the row it stands in; a change of the code page
    // comes as a change of every row.
    connect(&model, &QAbstractItemModel::rowsInserted, this, &CaptionFinder::forget);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, &CaptionFinder::forget);
    connect(&model, &QAbstractItemModel::rowsMoved, this, &CaptionFinder::forget);
    connect(&model, &QAbstractItemModel::modelReset, this, &CaptionFinder::forget);
    connect(&model, &QAbstractItemModel::layoutChanged, this, &CaptionFinder::forget);
    connect(&model, &QAbstractItemModel::dataChanged, this, &CaptionFinder::forget);
}

// The last matches are row numbers, so they must go together with the captions: narrowing them
// after rows have moved would test the wrong rows.
void CaptionFinder::forget() {
    m_foldedValid = false;
    m_folded.clear();
    m_lastText.clear();
    m_lastMatches.clear();
}

const FindFolding& CaptionFinder::folding() {
    // Page objects are told apart by address. The table is rebuilt in place, which ends references
    // to the old one.
    if (m_foldingPage != &m_model.codePage()) {
        m_folding.emplace(m_model.codePage());
        m_foldingPage = &m_model.codePage();
    }
    return *m_folding;
}

void CaptionFinder::foldCaptions() {
    const FindFolding& folding = this->folding();
    const auto& rows = m_model.structure().rows();
    m_folded.clear();
    m_folded.reserve(rows.size());
    // Every row gets an entry, so that an index into m_folded is a row number.
    for (const auto& row : rows) {
        const std::string& indented = row.indentedCaption;
        m_folded.push_back(folding.caption(std::string_view(indented).substr(indentOf(indented))));
    }
    m_foldedValid = true;
}

void CaptionFinder::prepare() {
    if (!m_foldedValid)
        foldCaptions();
}

const std::vector<int>& CaptionFinder::matchesOf(const QString& text) {
    const std::optional<std::string> bytes = toCodePage(text, m_model.codePage());
    const FindFolding& folding = this->folding();
    const std::string folded = bytes ? folding.text(*bytes) : std::string();
    // Forgetting the last text here makes the next search look through all rows again.
    if (folded.empty()) {
        m_lastText.clear();
        m_lastMatches.clear();
        return m_lastMatches;
    }
    if (!m_foldedValid)
        foldCaptions();
    // Collected apart from m_lastMatches, which the narrowing loop below is still reading.
    std::vector<int> matches;
    // "ab" after "a" narrows, and so does the same text again, as when stepping through matches;
    // "a" after "ab" searches all rows.
    const bool goesOn = !m_lastText.empty() && folded.starts_with(m_lastText);
    const auto consider = [&](int row) {
        if (folding.holds(m_folded[static_cast<std::size_t>(row)], folded))
            matches.push_back(row);
    };
    if (goesOn) {
        // Every caption that holds the longer text holds the text it goes on from.
        for (const int row : m_lastMatches)
            consider(row);
    } else {
        for (std::size_t row = 0; row < m_folded.size(); ++row)
            consider(static_cast<int>(row));
    }
    m_lastText = folded;
    m_lastMatches = std::move(matches);
    return m_lastMatches;
}

} // namespace mz
