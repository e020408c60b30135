#pragma once

#include "codegen/Generators.h"
#include "core/CodePage.h"
#include "core/Derivation.h"
#include "core/MenuStructure.h"
#include "core/MessageTitle.h"
#include "core/Result.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mz {

/// What every generator run needs from the front end that starts it.
struct GeneratorContext {
    std::filesystem::path appFolder;        ///< where the output set and the carried-code files live
    CheckVarCounter* counter = nullptr;     ///< the main window's counter (none: a counter of the run's own)
    std::function<void()> letEventsThrough; ///< called where the run lets pending window events through
    const CodePage* codePage = nullptr;     ///< the code page of the structure's texts (none: windows-1252)
    CodeTarget target = CodeTarget::VB6;    ///< the compiler the code is written for
};

/// What a generator run tells the front end that started it.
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
    std::vector<std::string> files; ///< the files written, in order; none for a refused run
    int orphanedBlockCount = 0;     ///< replacement: the blocks of earlier code set aside in MenuOrphanedCode.txt
    std::string orphanNote;         ///< UTF-8: what follows the closing message about them; empty for none

    /// What the closing message box shows: the message, then, when blocks were set aside, a line
    /// feed and the note on them. The message itself stays as it is.
    std::string closingText() const;
};

/// "Generate Code", "Vb Sucker" and the generation of "Make replacement": the popup menu code of the
/// structure (popupMenuCode) from its records, which live for the run only, and its output set written
/// into the application folder as one (writeOutputSet). The carried modes read their carried-code file
/// from the application folder first. Refusals come back as a Refused outcome, with nothing written
/// and the counter untouched: no rows, no identifier, a structure that breaks the rules of
/// validateStructure, a carried-code file that is missing or unreadable. A file that cannot be written
/// gives an error naming it, and then no file of the run has changed. The work database is not used.
/// A completed or failed run sets the counter back to 0.
Result<GeneratorOutcome> GeneratePopupMenuCode(const MenuStructure& structure, CodeMode mode,
                                               const std::vector<std::string>& list7, GeneratorContext& context);

/// "Sys Twister": the system menu module of the structure (sysMenuTwisterCode), written as the popup
/// menu code is; refuses and fails as GeneratePopupMenuCode does.
Result<GeneratorOutcome> GenerateSysMenuTwister(const MenuStructure& structure, PlacementMode placement,
                                                GeneratorContext& context);

/// What the declarations buttons show.
struct DeclarationsOutcome {
    std::string text;    ///< bytes of the file written, for the output box and the clipboard
    std::string message; ///< the closing message, UTF-8
    std::string title = kMessageTitle;
};

/// "Private declares" and "Public Declares ..": writes MenuPrivateDeclares.txt or
/// MenuPublicDeclares.txt, the declarations of `target`, into the application folder. Errors name the
/// file.
Result<DeclarationsOutcome> GenerateDeclarations(DeclarationsVisibility visibility,
                                                 const std::filesystem::path& appFolder,
                                                 CodeTarget target = CodeTarget::VB6);

/// The Refused outcome of a run whose structure generatorRefusal refuses (read in the context's code
/// page); nothing when it can be generated.
std::optional<GeneratorOutcome> refusedRun(const MenuStructure& structure, const GeneratorContext& context);

/// The one run of the popup menu generator that every popup menu workflow goes through: with the
/// carried code already in hand (none for NormalCode), and with `leading`, files of the workflow's
/// own, written first and in the same set (the replacement's MenuAPIMenuSuckedCode.txt). The
/// structure must be one that generatorRefusal accepts.
Result<GeneratorOutcome> runPopupMenuGenerator(const MenuStructure& structure, CodeMode mode,
                                               const std::vector<std::string>& list7, CarriedCode* carried,
                                               GeneratorContext& context, std::vector<OutputFile> leading = {});

} // namespace mz
