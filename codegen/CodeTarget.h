#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mz {

/// The compiler the generated code is written for. Like the code page it is no part of the structure:
/// the same map file generates for either.
enum class CodeTarget {
    VB6,  ///< Visual Basic 6 (32 bit): the program's own text, byte for byte
    VBA7, ///< VBA7 (32- and 64-bit Office) and twinBASIC: PtrSafe declarations, LongPtr handles and pointers
};

/// The command line's name of a target: "vb6" or "vba7".
std::string codeTargetName(CodeTarget target);
/// The target of a command-line name (as codeTargetName writes it, letters in any case).
std::optional<CodeTarget> codeTargetFromName(std::string_view name);
/// What the window and the generated code call a target: "VB6", "VBA7 / twinBASIC (32 and 64 bit)".
std::string codeTargetCaption(CodeTarget target);

/// The comment line that names the target in the header of a generated file; nothing for VB6, whose
/// headers stay as they always were.
std::optional<std::string> targetCommentLine(CodeTarget target);

/// The type of a variable or parameter that holds a handle or a pointer: Long in VB6, LongPtr in VBA7
/// (4 bytes in 32-bit hosts, 8 in 64-bit ones).
inline const char* handleType(CodeTarget target) {
    return target == CodeTarget::VBA7 ? "LongPtr" : "Long";
}

/// The function that replaces a window's procedure: SetWindowLong in VB6; in VBA7 SetWindowLongPtr,
/// which the declarations alias to the export of the host's bitness.
inline const char* setWindowLongName(CodeTarget target) {
    return target == CodeTarget::VBA7 ? "SetWindowLongPtr" : "SetWindowLong";
}

} // namespace mz
