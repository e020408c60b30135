#pragma once

#include "core/MenuStructure.h"
#include "tests/support/ItemRows.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace mz::test {

/// The levels of `count` rows as a sound structure has them: the first at 0, none more than one
/// deeper than the row before.
inline std::vector<int> randomLevels(std::mt19937& random, int count) {
    std::vector<int> levels;
    for (int i = 0; i < count; ++i)
        levels.push_back(i == 0 ? 0 : std::max(0, std::min(levels.back() + 1, levels.back() + int(random() % 3) - 1)));
    return levels;
}

/// A caption that ends in what VB6 reads specially when it ends a line: a line continuation, a comment
/// mark, a keyword. `number` keeps most captions apart; now and then two are the same.
inline std::string randomCaption(std::mt19937& random, int number) {
    static const char* const words[] = {"&Open", "Save", "Case", "End Sub", "Select Case x",
                                        "It's",  "a:b",  "Rem",  "(a)",     "Case 1"};
    static const char* const endings[] = {"", "", "", " _", "\t_", " _ ", "'", "_"};
    std::string caption = words[random() % std::size(words)];
    if (random() % 6 != 0)
        caption += " " + std::to_string(number);
    return caption + endings[random() % std::size(endings)];
}

/// A structure of 1 to `maxRows` rows that the generators accept, with separators, submenus, check
/// and radio marks, picture pairs, column breaks, disabled and bold items, and captions from
/// randomCaption.
inline MenuStructure randomStructure(std::mt19937& random, int maxRows, const std::string& id = "0123456789") {
    static const char* const types[] = {"S  ", "SC ", "SR ", "SP ", "S L", "S N", "SCN"};
    static const char* const states[] = {"EN ", "ENC", "ENU", "EB ", "DN ", "GNU", "GBC"};
    const auto levels = randomLevels(random, 1 + int(random() % maxRows));
    std::vector<StructureRow> rows;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::string prefix;
        for (int l = 0; l < levels[i]; ++l)
            prefix += kIndentPrefix;
        const bool opensSubmenu = i + 1 < levels.size() && levels[i + 1] > levels[i];
        const bool separator = !opensSubmenu && random() % 7 == 0;
        rows.push_back({prefix + (separator ? std::string(kSeparatorCaption) : randomCaption(random, int(i))),
                        types[random() % std::size(types)], states[random() % std::size(states)],
                        random() % 4 == 0 ? "Yes" : "No"});
    }
    MenuStructure structure;
    structure.setRows(itemsOf(rows));
    structure.setIdentity(MapIdentity{id, "random.map", "/home/user/menus/random.map"});
    return structure;
}

/// Hand-written VB6 code as it stands under a Case or in a Click procedure: valid statements and
/// blocks, among them inner Selects whose Case and Case Else lines stand in the first column, names
/// that begin with Case, commented End Sub lines, strings that hold keywords. Every line carries
/// `tag`, so that each line of it can be found again.
inline std::vector<std::string> randomHandWrittenCode(std::mt19937& random, int tag) {
    const std::string t = std::to_string(tag);
    const std::vector<std::vector<std::string>> pieces = {
        {"    Total" + t + " = Total" + t + " + 1"},
        {"CaseCount" + t + " = 1", "Case_" + t + " = CaseCount" + t},
        {"    Select Case n" + t, "Case 1 ' inner of " + t, "        a" + t + " = 1", "Case Else ' inner of " + t,
         "        a" + t + " = 2", "    End Select ' inner of " + t},
        {"Select Case m" + t, "Case 1: b" + t + " = 1", "  Select Case k" + t, "  Case Else: c" + t + " = 1",
         "  End Select ' " + t, "case else ' any case " + t, "End Select ' of m" + t},
        {"    If f" + t + " Then", "        g" + t + " = \"Case 1: End Select\"", "    ElseIf h" + t + " Then",
         "        g" + t + " = 2", "    Else ' " + t, "    End If ' " + t},
        {"    ' End Sub " + t, "'End Sub " + t, "    x" + t + " = 1 ' End Sub"},
        {"\tSelect Case y" + t + ": Case 1: z" + t + " = 1: End Select"},
        {"    For i" + t + " = 1 To 3", "        Do While i" + t + " < 2: i" + t + " = i" + t + " + 1: Loop",
         "    Next i" + t, "    With Me ' " + t, "        .Tag = \"" + t + "\"", "    End With ' " + t},
        {"Rem End Sub " + t, "    Call Show" + t + "(Modal:=True)"},
        {"\tIf q" + t + " Then Exit Sub", "\tq" + t + " = q" + t + " * 2"},
    };
    std::vector<std::size_t> order(pieces.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    std::vector<std::string> lines;
    for (std::size_t n = 1 + random() % 4; n > 0; --n)
        lines.insert(lines.end(), pieces[order[n]].begin(), pieces[order[n]].end());
    return lines;
}

} // namespace mz::test
