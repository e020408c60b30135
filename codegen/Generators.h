#pragma once

#include "core/CodePage.h"
#include "core/Derivation.h"
#include "core/MenuStructure.h"
#include "core/MessageTitle.h"
#include "core/Result.h"

#include <array>
#include <filesystem>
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

/// What a generator run hands back to the window (or the CLI): what to show, what to enable.
struct GeneratorOutcome {
    enum class Kind {
        Completed, ///< the files were written
        Refused,   ///< a check refused the run: nothing was written, the counter is untouched
    };
    Kind kind = Kind::Completed;
    std::string title = kMessageTitle; ///< title of the message box
    std::string message;               ///< closing or refusal message, UTF-8, its CR/LF kept; empty: no message
    std::string mainText;              ///< bytes of MenuMainCode.txt, for the output box and the clipboard
    int GeneratedLineCount = 0;
    std::array<bool, 4> viewerEnabled{}; ///< SelectionButton(0) to (3) after the run
    std::string thirdButtonCaption;      ///< caption of SelectionButton(2) after the run
    std::vector<std::string> warnings;   ///< UTF-8; e.g. the work database was unavailable (the run went on)
    int orphanedBlockCount = 0;          ///< replacement: the blocks of earlier code set aside in MenuOrphanedCode.txt
    std::string orphanNote;              ///< UTF-8: what follows the closing message about them; empty for none

    /// What the closing message box shows: the message, then, when blocks were set aside, a line
    /// feed and the note on them. The message itself stays as it is.
    std::string closingText() const;
};

/// What every generator run needs from the window that owns it.
struct GeneratorContext {
    std::filesystem::path appFolder;        ///< where the output set and the carried-code files live
    CheckVarCounter* counter = nullptr;     ///< the main window's counter (none: a counter of the run's own)
    std::function<void()> letEventsThrough; ///< called where the run lets pending window events through
    const CodePage* codePage = nullptr;     ///< the code page of the structure's texts (none: windows-1252)
};

/// The popup menu code generator ("Generate Code", "Make replacement", "Vb Sucker"). `list7` holds
/// the Click procedure heads of an import, entry i for row i (used by VBMenuSuckedCode only; rows
/// beyond its end get placeholder code). The carried modes read their carried-code file from the
/// application folder. CodeWithCodeFromFrm sets aside, in MenuOrphanedCode.txt, the blocks of the
/// earlier code that hold hand-written code and that no Case of the new code took (orphanedCodeOf);
/// it writes that file before the others, and only when there are such blocks, so an older copy
/// stays when there are none.
/// Refusals come back as a Refused outcome, with nothing written and the counter untouched: no rows,
/// no identifier, a structure that breaks the rules of validateStructure, a carried-code file that
/// is missing or unreadable. A file that cannot be written gives an error naming it (each file is
/// replaced atomically; the files after it keep their old content). A work database that cannot be
/// used only adds a warning. A completed or failed run sets the counter back to 0.
Result<GeneratorOutcome> GeneratePopupMenuCode(const MenuStructure& structure, CodeMode mode,
                                               const std::vector<std::string>& list7, GeneratorContext& context);

/// The system menu twister generator ("Sys Twister"). Refuses, fails and warns as the popup menu
/// generator does; never writes MenuGeneralSectionCode.txt.
Result<GeneratorOutcome> GenerateSysMenuTwister(const MenuStructure& structure, PlacementMode placement,
                                                GeneratorContext& context);

/// What the declarations buttons show.
struct DeclarationsOutcome {
    std::string text;    ///< bytes of the file written, for the output box and the clipboard
    std::string message; ///< the closing message, UTF-8
    std::string title = kMessageTitle;
};

/// The declarations generator ("Private declares", "Public Declares .."): writes
/// MenuPrivateDeclares.txt or MenuPublicDeclares.txt into the application folder.
Result<DeclarationsOutcome> GenerateDeclarations(DeclarationsVisibility visibility,
                                                 const std::filesystem::path& appFolder);

} // namespace mz
