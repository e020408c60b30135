/*
 * Cuts the body of a generated menu dispatch procedure out of a VB6 form. replacementRefusal
 * checks the menu structure; findReplacementCode then moves one index forward through the form's
 * lines, first to the identification comment, then to the Select line, then through the lines it
 * copies. A missing comment or Select line is returned as an error, while a missing End Sub only
 * adds a warning to the text that was taken.
 */
#include "formimport/ReplacementCode.h"

#include "core/OutputFiles.h"
#include "core/TextFile.h"
#include "core/VbText.h"

#include <string_view>

namespace mz {

namespace {

// The generated comment is its start, a blank and the identifier; what stands between them is not
// checked, so a comment edited by hand is still found.
bool isIdentificationOf(std::string_view line, std::string_view mapFileUniqueID) {
    // The length test keeps start and identifier from overlapping: a line too short to hold both
    // could otherwise pass both comparisons with shared characters.
    const std::string_view start = kMenuIdentificationStart;
    return line.size() >= start.size() + mapFileUniqueID.size() && line.starts_with(start) &&
           line.ends_with(mapFileUniqueID);
}

std::string lineName(const FormFile& form, std::size_t line) {
    return "line " + std::to_string(line + 1) + " of \"" + form.displayName() + "\"";
}

} // namespace

std::optional<Error> replacementRefusal(const MenuStructure& structure) {
    if (structure.empty())
        return makeError(ErrorCode::Refused, " No menu structure opened, ending procedure....");
    if (structure.mapFileUniqueID().empty())
        return makeError(ErrorCode::Refused, "Missing MapFileUniqueID, ending....\nCauses and solutions:\n1. You have "
                                             "structure that is new and not saved ! \n2. You have structure that is "
                                             "sucked from vb menus and not saved ! ");
    return std::nullopt;
}

Result<CarriedCodeText> findReplacementCode(const FormFile& form, const std::string& mapFileUniqueID) {
    const auto& lines = form.lines();
    std::size_t i = 0;
    while (i < lines.size() && !isIdentificationOf(lines[i], mapFileUniqueID))
        ++i;
    // An empty identifier would match the first comment by its start alone, so it is refused here
    // whatever the loop found.
    if (i == lines.size() || mapFileUniqueID.empty())
        return makeError(
            ErrorCode::Refused,
            "Appropriate menu code with right MapFileUniqueID not found in this .frm. Ending procedure.....");
    const std::size_t identification = i;
    while (i < lines.size() && lines[i] != kSelectCaseLine)
        ++i;
    if (i == lines.size())
        return makeError(ErrorCode::Refused, "The menu code with MapFileUniqueID " + mapFileUniqueID + " begins at " +
                                                 lineName(form, identification) +
                                                 ", but no line \"Select Case menusel\" follows it. Ending "
                                                 "procedure.....");
    const std::size_t selectCase = i;

    // The procedure ends where VB6 ends it; without an end, before the next procedure.
    CarriedCodeText code;
    TextBuilder text;
    bool closed = false;
    // The test of closed comes after End Sub was added, so that line is kept; a procedure head
    // stops the loop before it is added.
    for (++i; i < lines.size() && !closed && !vbtext::procedureHeadOf(lines[i]); ++i) {
        text.addLine(lines[i]);
        closed = vbtext::isEndSubLine(lines[i]);
    }
    if (!closed)
        code.warnings.push_back("No line \"End Sub\" follows \"Select Case menusel\" at " + lineName(form, selectCase) +
                                "; the code was taken up to " +
                                (i == lines.size() ? std::string("the end of the file.")
                                                   : "line " + std::to_string(i) + ", before the next procedure."));
    code.bytes = text.take();
    return code;
}

} // namespace mz
