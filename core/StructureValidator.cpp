/*
 * Checks a menu structure before code is generated from it, and turns what it finds into one
 * refusal text. validateStructure looks at the structure as a whole first, then walks the rows
 * once from top to bottom, carrying along the level of the row before. It collects problems
 * instead of stopping at the first, so one call reports them together and an empty list means
 * there is nothing to refuse. structureRefusalMessage joins such a list into the text to show.
 */
#include "core/StructureValidator.h"

#include "core/MessageText.h"

#include <cmath>

namespace mz {

namespace {

std::string rowName(const MenuStructure& structure, int i, const CodePage& codePage) {
    return "Row " + std::to_string(i + 1) + " \"" + shownInMessage(codePage.toUtf8(structure.row(i).indentedCaption)) +
           "\"";
}

bool holdsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool holdsNul(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

} // namespace

std::vector<StructureProblem> validateStructure(const MenuStructure& structure, const CodePage& codePage) {
    std::vector<StructureProblem> problems;
    const auto add = [&](int row, const std::string& what) {
        problems.push_back({row, rowName(structure, row, codePage) + ": " + what});
    };
    // With ids from 1000, the last of 31768 rows gets 1000 + 31767 = 32767, the largest signed
    // 16-bit number. The rows are still checked one by one after this.
    if (structure.rowCount() > kMaxGeneratedRows)
        problems.push_back({-1, "The structure has " + std::to_string(structure.rowCount()) + " rows; at most " +
                                    std::to_string(kMaxGeneratedRows) +
                                    " can be generated, since command ids are 16-bit numbers from 1000."});
    // The path goes into a comment line of the code; a line break in it would start a line of code.
    const std::string& path = structure.mapFilePath();
    if (holdsLineBreak(path) || holdsNul(path))
        problems.push_back({-1, "The map path \"" + shownInMessage(codePage.toUtf8(path)) + "\" holds " +
                                    (holdsNul(path) ? "a NUL byte" : "a line break (CR or LF)") +
                                    ", which would break the comment line \"'Structure saved in:\" of the code."});
    double previous = 0;
    for (int i = 0; i < structure.rowCount(); ++i) {
        const double level = LevelOf(structure.row(i).indentedCaption);
        // The three level checks exclude one another, so a row gets at most one level problem. The
        // caption checks below stand apart and can add a second.
        if (level != std::floor(level)) {
            add(i, "its leading hyphens are not a whole number of \"----\" prefixes, so its level is not a whole "
                   "number.");
        } else if (i == 0 && level != 0) {
            add(i, "the first row must be at the top level.");
        } else if (i > 0 && level > previous + 1) {
            // After a row at level 1, level 2 passes and level 3 is refused; a step back up may be
            // of any size.
            add(i, "it is more than one level deeper than the row before it.");
        }
        // Taken over from a faulty row too, so that its children are measured against it: levels
        // 0, 3, 4 give one problem, not two.
        previous = level;
        const std::string& caption = structure.row(i).indentedCaption;
        if (holdsLineBreak(caption))
            add(i, "its caption holds a line break (CR or LF), which would end its line of code and put the rest "
                   "into the code as code.");
        else if (holdsNul(caption))
            add(i, "its caption holds a NUL byte, which VB6 code cannot hold.");
    }
    return problems;
}

std::string structureRefusalMessage(const std::vector<StructureProblem>& problems) {
    std::string message = "The structure cannot be generated:";
    for (const auto& problem : problems)
        message += "\n" + problem.message;
    return message;
}

} // namespace mz
