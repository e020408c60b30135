#pragma once

#include "codegen/CarriedCode.h"
#include "codegen/CodeTarget.h"
#include "codegen/OutputSet.h"
#include "core/CodePage.h"
#include "core/Derivation.h"
#include "core/MenuStructure.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mz {

/// What the dispatch section of the popup menu code holds for each command.
enum class CodeMode {
    NormalCode,          ///< placeholder code ("Generate Code")
    CodeWithCodeFromFrm, ///< the hand-written code of the earlier generated code ("Make replacement")
    VBMenuSuckedCode,    ///< the bodies of the imported form's Click procedures ("Vb Sucker")
};

/// Where the system menu code puts the designed items.
enum class PlacementMode {
    EraseAndReplace, ///< in place of the system menu's own items
    Insert,          ///< before them
    Add,             ///< after them
};

/// Which declarations the declarations generator writes.
enum class DeclarationsVisibility { Private, Public };

std::string codeModeName(CodeMode mode);
std::optional<CodeMode> codeModeFromName(std::string_view name);
std::string placementModeName(PlacementMode mode);
std::optional<PlacementMode> placementModeFromName(std::string_view name);

/// Why the generators refuse the structure, in the order the checks run: no rows, no identifier,
/// then the structure's own rules (validateStructure, rows quoted from the code page). Nothing when
/// it can be generated.
std::optional<std::string> generatorRefusal(const MenuStructure& structure, const CodePage& codePage);

/// The carried-code file a carried mode reads ("MenuAPIMenuSuckedCode.txt" or
/// "MenuVBMenuSuckedCode.txt"); nothing for NormalCode.
std::optional<std::string> carriedCodeFileOf(CodeMode mode);

/// The carried code of a carried mode, indexed from the bytes of its file.
CarriedCode carriedCodeOf(CodeMode mode, std::string_view bytes);

/// The records the system menu code is written from: the structure's derived records
/// (DeriveConstructRecords, check marks numbered from `counter`), the top-level items given to the
/// system menu ("hsysmenu") instead of a popup menu of their own. `letEventsThrough` as there.
DerivedMenu sysMenuRecords(const MenuStructure& structure, CheckVarCounter& counter,
                           const std::function<void()>& letEventsThrough = {});

/// The popup menu code generator ("Generate Code", "Make replacement", "Vb Sucker"), for a structure
/// that generatorRefusal accepts, from its derived records (DeriveConstructRecords). `list7` holds the Click procedure
/// heads of an import, entry i for row i (used by VBMenuSuckedCode only; rows beyond its end get placeholder code);
/// `carried` is the carried code of a carried mode (none for NormalCode). The set holds, in this order: for
/// CodeWithCodeFromFrm, MenuOrphanedCode.txt with the blocks of the earlier code that hold
/// hand-written code and that no Case of the new code took (orphanedCodeOf), only when there are
/// such blocks; MenuMainCode.txt; MenuPicturesComment.txt when a row has a picture; and
/// MenuGeneralSectionCode.txt and MenuFormLoadCode.txt when a command has a check mark.
/// The code is written for `target`.
/// `letEventsThrough`, when given, is called where a window may repaint (before the item blocks).
OutputSet popupMenuCode(const MenuStructure& structure, const DerivedMenu& derived, CodeMode mode,
                        const std::vector<std::string>& list7, CarriedCode* carried, CodeTarget target,
                        const std::function<void()>& letEventsThrough = {});

/// The system menu twister generator ("Sys Twister"), for a structure that generatorRefusal
/// accepts, from its sysMenuRecords: MenuFormLoadCode.txt, MenuFormQueryUnloadCode.txt,
/// MenuMainCode.txt (the module) and, when a row has a picture, MenuPicturesComment.txt; written for
/// `target`.
OutputSet sysMenuTwisterCode(const MenuStructure& structure, const DerivedMenu& derived, PlacementMode placement,
                             CodeTarget target, const std::function<void()>& letEventsThrough = {});

/// The declarations generator ("Private declares", "Public Declares .."): MenuPrivateDeclares.txt or
/// MenuPublicDeclares.txt, and its closing message; the declarations of `target`.
OutputSet declarationsCode(DeclarationsVisibility visibility, CodeTarget target);

} // namespace mz
