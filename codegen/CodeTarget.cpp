/*
 * Translates between code targets, their command-line names and their captions, with one table
 * serving both directions.
 */
#include "codegen/CodeTarget.h"

#include "core/VbText.h"

namespace mz {

namespace {

struct TargetNames {
    CodeTarget target;
    const char* name;
    const char* caption;
};
// The first row is also what namesOf falls back to for a value without a row, so VB6 should stay
// on top.
constexpr TargetNames kTargets[] = {
    {CodeTarget::VB6, "vb6", "VB6"},
    {CodeTarget::VBA7, "vba7", "VBA7 / twinBASIC (32 and 64 bit)"},
};

const TargetNames& namesOf(CodeTarget target) {
    for (const auto& entry : kTargets)
        if (entry.target == target)
            return entry;
    return kTargets[0];
}

} // namespace

std::string codeTargetName(CodeTarget target) {
    return namesOf(target).name;
}

std::optional<CodeTarget> codeTargetFromName(std::string_view name) {
    // Case does not matter: "VBA7" finds the row "vba7".
    for (const auto& entry : kTargets)
        if (vbtext::equalsIgnoringAsciiCase(name, entry.name))
            return entry.target;
    return std::nullopt;
}

std::string codeTargetCaption(CodeTarget target) {
    return namesOf(target).caption;
}

// VB6 gets no line at all; VBA7 gives "'Target: VBA7 / twinBASIC (32 and 64 bit)", where the
// apostrophe makes it a Visual Basic comment.
std::optional<std::string> targetCommentLine(CodeTarget target) {
    if (target == CodeTarget::VB6)
        return std::nullopt;
    return "'Target: " + codeTargetCaption(target);
}

} // namespace mz
