/*
 * Translates code and placement modes to and from their names and links a code mode to its carried
 * code. Both directions of each translation search the same table, so a name written by one
 * function is read back by the other as the same value. For a carried mode, carriedCodeFileOf
 * names the file to read and carriedCodeOf indexes its bytes.
 */
#include "codegen/Generators.h"

#include "core/OutputFiles.h"

namespace mz {

namespace {

struct CodeModeName {
    CodeMode mode;
    const char* name;
};
constexpr CodeModeName kCodeModes[] = {
    {CodeMode::NormalCode, "NormalCode"},
    {CodeMode::CodeWithCodeFromFrm, "CodeWithCodeFromFrm"},
    {CodeMode::VBMenuSuckedCode, "VBMenuSuckedCode"},
};

struct PlacementModeName {
    PlacementMode mode;
    const char* name;
};
constexpr PlacementModeName kPlacementModes[] = {
    {PlacementMode::EraseAndReplace, "EraseAndReplace"},
    {PlacementMode::Insert, "Insert"},
    {PlacementMode::Add, "Add"},
};

} // namespace

// A mode without a table row gives an empty string, so a new mode needs its row.
std::string codeModeName(CodeMode mode) {
    for (const auto& entry : kCodeModes)
        if (entry.mode == mode)
            return entry.name;
    return {};
}

// Letters must match exactly: NormalCode is found, normalcode gives nothing.
std::optional<CodeMode> codeModeFromName(std::string_view name) {
    for (const auto& entry : kCodeModes)
        if (name == entry.name)
            return entry.mode;
    return std::nullopt;
}

std::string placementModeName(PlacementMode mode) {
    for (const auto& entry : kPlacementModes)
        if (entry.mode == mode)
            return entry.name;
    return {};
}

std::optional<PlacementMode> placementModeFromName(std::string_view name) {
    for (const auto& entry : kPlacementModes)
        if (name == entry.name)
            return entry.mode;
    return std::nullopt;
}

std::optional<std::string> carriedCodeFileOf(CodeMode mode) {
    switch (mode) {
    case CodeMode::CodeWithCodeFromFrm:
        return kAPIMenuSuckedCodeFile;
    case CodeMode::VBMenuSuckedCode:
        return kVBMenuSuckedCodeFile;
    case CodeMode::NormalCode:
        break;
    }
    return std::nullopt;
}

// Modes other than CodeWithCodeFromFrm, NormalCode included, are read as procedure bodies, so
// carriedCodeFileOf has to tell first whether the mode carries code.
CarriedCode carriedCodeOf(CodeMode mode, std::string_view bytes) {
    return mode == CodeMode::CodeWithCodeFromFrm ? CarriedCode::caseBranches(bytes)
                                                 : CarriedCode::procedureBodies(bytes);
}

} // namespace mz
