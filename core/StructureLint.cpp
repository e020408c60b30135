/*
 * Collects likely mistakes in a menu structure as a list of findings, without changing the
 * structure. A Linter gathers them in one shared list: first the problems of the structure
 * validator, then the check of the kept identifier, then checks that compare the rows of one menu,
 * and last the checks of single rows. A stable sort by row then puts findings about the whole
 * structure in front, as they carry row -1. Captions are stored as code-page bytes, so they are
 * converted to UTF-8 before characters are judged or quoted in a message.
 */
#include "core/StructureLint.h"

#include "core/MapFile.h"
#include "core/MessageText.h"
#include "core/StructureValidator.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unordered_map>

namespace mz {
namespace {

/// The access key of a caption: the character after the first "&" that does not stand for itself,
/// as its code-page bytes (two for a double-byte character).
std::optional<std::string> accessKeyOf(const std::string& caption, const CodePage& codePage) {
    // Stepping by whole characters keeps the second byte of a double-byte character from being
    // examined as a character of its own. In "A&&B&C" the pair at 1 and 2 is passed over and the
    // key is "C".
    for (std::size_t i = 0; i < caption.size(); i += codePage.characterLength(caption, i)) {
        // An "&" at the very end has no character after it and gives no key.
        if (caption[i] != '&' || i + 1 >= caption.size())
            continue;
        if (caption[i + 1] == '&') {
            // Moves onto the second "&"; the loop's own step then moves past it, so it cannot
            // start a key.
            ++i;
            continue;
        }
        // An "&" before a blank ends the search, so a later "&" in the same caption is not
        // considered.
        if (caption[i + 1] == ' ')
            return std::nullopt;
        return caption.substr(i + 1, codePage.characterLength(caption, i + 1));
    }
    return std::nullopt;
}

/// The lower-case form of a letter of the scripts the Windows code pages hold with case (Latin,
/// Greek, Cyrillic), so that "&F" and "&f", or "&\u0416" and "&\u0436", count as one key.
char32_t lowerCase(char32_t c) {
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs upper and lower case as even and odd, but for a stretch in odd/even.
        if (c == 0x178)
            return 0xFF;
        // In these stretches the capital is odd: 0x141 becomes 0x142. Elsewhere in the block it is
        // even: 0x160 becomes 0x161.
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // These letters have no partner beside them. Without this test 0x130 would fold to 0x131
        // and 0x138 to 0x139, which are different letters.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F)
            return c;
        return oddUpper ? (c % 2 == 1 ? c + 1 : c) : (c % 2 == 0 ? c + 1 : c);
    }
    // 0x3A2 is an unassigned place in the Greek capitals; shifting it would give 0x3C2, the final
    // sigma.
    if ((c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    // The accented Greek capitals lie at irregular distances from their small letters, for example
    // 0x388 to 0x3AD but 0x38E to 0x3CD.
    switch (c) {
    case 0x386:
        return 0x3AC;
    case 0x388:
    case 0x389:
    case 0x38A:
        return c + 0x25;
    case 0x38C:
        return 0x3CC;
    case 0x38E:
    case 0x38F:
        return c + 0x3F;
    case 0x490: // Ukrainian Ghe with upturn
        return 0x491;
    default:
        return c;
    }
}

/// The byte that a code page's conversion turned into a C1 control character or a stand-in: both
/// stand for a byte the page leaves undefined.
std::optional<unsigned> undefinedByteOf(char32_t c) {
    if (c >= 0x80 && c <= 0x9F)
        return static_cast<unsigned>(c);
    if (c >= CodePage::kUndefinedByte && c <= CodePage::kUndefinedByte + 0xFF)
        return static_cast<unsigned>(c - CodePage::kUndefinedByte);
    return std::nullopt;
}

std::string hexByte(unsigned byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// Serves one run: it keeps references to the structure and the code page, which must outlive it,
// and run() gives its list of findings away.
class Linter {
public:
    Linter(const MenuStructure& structure, const CodePage& codePage) : m_structure(structure), m_codePage(codePage) {}

    std::vector<LintFinding> run() {
        for (const auto& problem : validateStructure(m_structure, m_codePage))
            m_findings.push_back({problem.row, LintKind::NotGeneratable, problem.message});
        lintIdentifier();
        lintMenus();
        for (int i = 0; i < m_structure.rowCount(); ++i)
            lintRow(i);
        // One finding per kind per row at most, so a stable sort by row keeps each row's findings in
        // the order they were found.
        std::stable_sort(m_findings.begin(), m_findings.end(),
                         [](const LintFinding& a, const LintFinding& b) { return a.row < b.row; });
        // The list is a member, so a plain return would copy it.
        return std::move(m_findings);
    }

private:
    const MenuItem& row(int i) const { return m_structure.row(i); }
    bool isSeparator(int i) const { return isSeparatorCaption(row(i).indentedCaption); }

    // `capital` is false where the name stands in the middle of a sentence. Rows count from 0 in
    // the code and from 1 in messages.
    std::string rowName(int i, bool capital = true) const {
        return std::string(capital ? "Row " : "row ") + std::to_string(i + 1) + " \"" +
               shownInMessage(m_codePage.toUtf8(row(i).indentedCaption)) + "\"";
    }

    void add(int i, LintKind kind, const std::string& what) {
        m_findings.push_back({i, kind, rowName(i) + ": " + what});
    }

    /// The rows of each menu, menu after menu, each menu's rows in row order. A row joins the menu of
    /// the nearest row above it at its own level when no shallower row stands between them.
    std::vector<std::vector<int>> menus() const {
        struct Open {
            double level;
            int menu;
        };
        // The menus still open above the current row, with levels rising strictly from bottom to
        // top. Levels 0, 1, 1, 0, 1 give the menus {0, 3}, {1, 2} and {4}: row 3 closes the
        // submenu and rejoins menu 0, so row 4 has to open a new one.
        std::vector<Open> open;
        std::vector<int> menuOf(static_cast<std::size_t>(m_structure.rowCount()));
        int menuCount = 0;
        for (int i = 0; i < m_structure.rowCount(); ++i) {
            const double level = LevelOf(row(i).indentedCaption);
            // Closing the deeper menus for good is what separates two submenus of equal level
            // under different parents. Each row opens at most one menu, so the closing steps stay
            // linear over all rows.
            while (!open.empty() && open.back().level > level)
                open.pop_back();
            if (open.empty() || open.back().level < level)
                open.push_back({level, menuCount++});
            menuOf[static_cast<std::size_t>(i)] = open.back().menu;
        }
        std::vector<std::vector<int>> rowsOfMenu(static_cast<std::size_t>(menuCount));
        for (int i = 0; i < m_structure.rowCount(); ++i)
            rowsOfMenu[static_cast<std::size_t>(menuOf[static_cast<std::size_t>(i)])].push_back(i);
        return rowsOfMenu;
    }

    void lintIdentifier() {
        const MapIdentity& identity = m_structure.identity();
        // Both parts are needed: an identifier, and the name of another map it was kept from.
        if (identity.MapFileUniqueID.empty() || identity.identifierKeptFrom.empty())
            return;
        m_findings.push_back(
            {-1, LintKind::IdentifierOfAnotherMap,
             "The identifier " + identity.MapFileUniqueID + " is left from " +
                 m_codePage.toUtf8(identity.identifierKeptFrom) +
                 ": an import keeps the identifier of the map before it, so code generated now would be named "
                 "as that map's code. Save the structure to a map file of its own to give it its own identifier."});
    }

    void lintMenus() {
        for (const auto& members : menus()) {
            lintAccessKeys(members);
            lintDefaults(members);
            lintSeparators(members);
            lintRadioRuns(members);
        }
    }

    /// The key character of an access key, folded to lower case.
    char32_t foldedKey(const std::string& key) const {
        const std::string utf8 = m_codePage.toUtf8(key);
        std::size_t pos = 0;
        const auto character = decodeUtf8(utf8, pos);
        // Only the first character counts. A key that does not decode is treated as character 0.
        return lowerCase(character.value_or(0));
    }

    void lintAccessKeys(const std::vector<int>& members) {
        std::unordered_map<char32_t, int> keyOwner; // folded key -> the first row that has it
        for (const int i : members) {
            if (isSeparator(i))
                continue;
            const auto key = accessKeyOf(CaptionOf(row(i).indentedCaption), m_codePage);
            if (!key)
                continue;
            // try_emplace leaves an existing entry alone, so the owner stays the first row with
            // the key. With "&File", "&Find" and "&format" in one menu, rows 2 and 3 are both
            // reported against row 1.
            const auto [owner, first] = keyOwner.try_emplace(foldedKey(*key), i);
            if (first)
                continue;
            add(i, LintKind::DuplicateAccessKey,
                "its access key \"" + m_codePage.toUtf8(*key) + "\" is also the access key of " +
                    rowName(owner->second, false) + " in the same menu, so pressing it cannot choose both.");
        }
    }

    void lintDefaults(const std::vector<int>& members) {
        int firstBold = -1;
        for (const int i : members) {
            // Separators are passed over even if their flags say bold, so they neither count as
            // the first default nor get a finding.
            if (isSeparator(i) || !row(i).flags.isDefault())
                continue;
            if (firstBold < 0)
                firstBold = i;
            else
                add(i, LintKind::SecondDefaultItem,
                    "a second bold (default) item in its menu, after " + rowName(firstBold, false) +
                        "; a menu has only one default item.");
        }
    }

    void lintSeparators(const std::vector<int>& members) {
        for (std::size_t place = 0; place < members.size(); ++place) {
            const int i = members[place];
            if (!isSeparator(i))
                continue;
            // The order of the tests gives a separator one finding at most: a lone one counts as
            // first, and a last one that follows another counts as doubled. Neighbours are those
            // within the menu, so submenu rows in between do not matter.
            if (place == 0)
                add(i, LintKind::SeparatorFirst, "the separator is the first item of its menu; it separates nothing.");
            else if (isSeparator(members[place - 1]))
                add(i, LintKind::SeparatorDoubled, "the separator directly follows another separator in its menu.");
            else if (place + 1 == members.size())
                add(i, LintKind::SeparatorLast, "the separator is the last item of its menu; it separates nothing.");
        }
    }

    void lintRadioRuns(const std::vector<int>& members) {
        int firstRunStart = -1;
        bool inRun = false;
        for (const int i : members) {
            const bool radio = !isSeparator(i) && row(i).flags.checkStyle == CheckStyle::Radio;
            // A finding is made only where a later run starts, not for each of its items. For
            // radio, radio, plain, radio, radio, the fourth item is reported and the fifth is not.
            // Later runs are all compared with the first one.
            if (radio && !inRun) {
                if (firstRunStart < 0)
                    firstRunStart = i;
                else
                    add(i, LintKind::RadioRunSplit,
                        "a radio item apart from the radio items that start at " + rowName(firstRunStart, false) +
                            "; the radio items of a menu belong together, with no other item or separator between "
                            "them.");
            }
            inRun = radio;
        }
    }

    void lintRow(int i) {
        const MenuItem& r = row(i);
        // A picture pair has an image for each state, so the check mark stays visible and there is
        // nothing to report.
        if (!isSeparator(i) && r.flags.hasPicture() && r.flags.hasCheckMark() && !r.flags.hasPicturePair())
            add(i, LintKind::PictureHidesCheckMark,
                "it has a check mark and a picture, but its check style is not P: the one picture stands in for "
                "both states, so the check mark never shows. Choose the style P (two pictures) or no picture.");
        const std::string& caption = r.indentedCaption;
        if (!isSeparator(i)) {
            const std::string shown = CaptionOf(caption);
            if (shown.empty())
                add(i, LintKind::BlankCaption, "the caption is empty, so the item is an empty line in the menu.");
            else if (shown.find_first_not_of(' ') == std::string::npos)
                add(i, LintKind::BlankCaption, "the caption is blanks only, so the item is an empty line in the menu.");
        }
        // Separators are checked here too, since their captions are also stored in the map file.
        switch (unstorableCaptionOf(caption)) {
        case UnstorableCaption::Quote:
            add(i, LintKind::UnstorableCaption,
                "the caption holds a double-quote character, which a map file cannot hold (it encloses the "
                "caption) and which breaks the generated code.");
            // Goes on to the byte check, because the rest of the caption may hold an unshowable
            // character as well.
            break;
        case UnstorableCaption::LineBreak:
            add(i, LintKind::UnstorableCaption,
                "the caption holds a line break (CR or LF), which a map file cannot hold and which breaks the "
                "generated code.");
            // Returns because CR and LF are control characters: the byte check would report the
            // same character a second time. The NUL case returns for the same reason.
            return;
        case UnstorableCaption::Nul:
            add(i, LintKind::UnstorableCaption,
                "the caption holds a NUL byte, which a map file cannot hold and which breaks the generated code.");
            return;
        case UnstorableCaption::RowsEnd:
            add(i, LintKind::UnstorableCaption,
                "the caption is exactly \"GS\", which a map file reads as the end of its rows.");
            break;
        case UnstorableCaption::None:
            break;
        }
        lintCodePageBytes(i, caption);
    }

    void lintCodePageBytes(int i, const std::string& caption) {
        const std::string utf8 = m_codePage.toUtf8(caption);
        std::size_t pos = 0;
        // Stops at the first unshowable character, so a caption with several gets one finding.
        // Text that does not decode ends the check without a finding.
        while (pos < utf8.size()) {
            const auto character = decodeUtf8(utf8, pos);
            if (!character)
                return;
            // Covers the ASCII control characters, such as a tab, shown as 0x09. Those from 0x80
            // to 0x9F are left to the next test, which names them as undefined bytes.
            if (*character < 0x20 || *character == 0x7F) {
                add(i, LintKind::UnshowableCaption,
                    "the caption holds the control character " + hexByte(static_cast<unsigned>(*character)) +
                        ", which a menu cannot show.");
                return;
            }
            if (const auto byte = undefinedByteOf(*character)) {
                add(i, LintKind::UnshowableCaption,
                    "the caption holds the byte " + hexByte(*byte) + ", which the " + m_codePage.name() +
                        " code page leaves undefined.");
                return;
            }
        }
    }

    const MenuStructure& m_structure;
    const CodePage& m_codePage;
    std::vector<LintFinding> m_findings;
};

} // namespace

std::vector<LintFinding> lintStructure(const MenuStructure& structure, const CodePage& codePage) {
    // The Linter is a temporary that lives until the findings have been moved out, so its
    // references need to hold only during this call.
    return Linter(structure, codePage).run();
}

} // namespace mz
