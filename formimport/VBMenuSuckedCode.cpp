/*
 * Copies the bodies of a form's procedures into one text, in the order of the recorded heads. Each
 * head is cut down to a bare name, the index looks that name up, and the line range it returns is
 * read from the form. Text and warnings are gathered side by side and returned together.
 */
#include "formimport/VBMenuSuckedCode.h"

#include "core/CodePage.h"
#include "core/OutputFiles.h"
#include "core/TextFile.h"

#include <string_view>
#include <unordered_set>

namespace mz {

namespace {

constexpr std::string_view kHeadStart = "Private Sub ";
constexpr std::string_view kHeadEnd = "()";
constexpr const char* kEndSub = "End Sub";

// The procedure name inside a recorded head ("Private Sub mnuOpen_Click()" gives "mnuOpen_Click").
std::string_view procedureNameOfHead(std::string_view head) {
    if (!head.starts_with(kHeadStart) || !head.ends_with(kHeadEnd) || head.size() < kHeadStart.size() + kHeadEnd.size())
        return {};
    // For "Private Sub mnuOpen_Click()", 27 characters less 12 and 2 leave the 13 of the name. The
    // view points into the head, which must outlive it.
    return head.substr(kHeadStart.size(), head.size() - kHeadStart.size() - kHeadEnd.size());
}

std::string unclosedWarning(const FormFile& form, const SubProcedure& procedure, const CodePage& codePage) {
    const bool atFileEnd = procedure.endLine >= form.lineCount();
    return "The procedure \"" + codePage.toUtf8(procedure.name) + "\" (line " + std::to_string(procedure.headLine + 1) +
           " of \"" + form.displayName() + "\") has no \"End Sub\" line; its code was carried up to " +
           (atFileEnd ? std::string("the end of the file.")
                      : "line " + std::to_string(procedure.endLine) + ", before the next procedure.");
}

} // namespace

CarriedCodeText buildVBMenuSuckedCode(const FormFile& form, const ClickProcedureIndex& procedures,
                                      const std::vector<std::string>& List7, const CodePage& codePage) {
    CarriedCodeText code;
    TextBuilder text;
    std::unordered_set<const SubProcedure*> warned;
    for (const std::string& head : List7) {
        const std::string_view name = procedureNameOfHead(head);
        const SubProcedure* procedure = name.empty() ? nullptr : procedures.find(name);
        // A malformed or unknown head is passed over without a warning.
        if (!procedure || procedure->hasParameters)
            continue;
        text.addLine(head);
        for (std::size_t line = procedure->headLine + 1; line < procedure->endLine; ++line)
            text.addLine(form.line(line));
        text.addLine(kEndSub);
        text.addLine(kCarriedBlockEnd);
        // A head listed twice gives two blocks but one warning.
        if (!procedure->closed && warned.insert(procedure).second)
            code.warnings.push_back(unclosedWarning(form, *procedure, codePage));
    }
    code.bytes = text.take();
    return code;
}

CarriedCodeText buildVBMenuSuckedCode(const FormFile& form, const std::vector<std::string>& List7,
                                      const CodePage& codePage) {
    // The temporary index lives until the call returns, so the procedure pointers used inside stay
    // valid.
    return buildVBMenuSuckedCode(form, ClickProcedureIndex::of(form, codePage), List7, codePage);
}

} // namespace mz
