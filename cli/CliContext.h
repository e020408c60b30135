#pragma once

#include "core/CodePage.h"
#include "core/MenuStructure.h"
#include "core/Result.h"
#include "workflows/GeneratorRuns.h"
#include "workflows/ImportSource.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace mz::cli {

/// Exit codes of menuzindle-cli: a contract that outside checks rely on.
enum ExitCode : int { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

/// What every command shares: the options common to all, the streams, and the exit code the command
/// leaves behind.
struct CliContext {
    std::optional<std::filesystem::path> appFolderOption;
    const CodePage* codePageOption = &CodePage::windows1252(); ///< `--codepage`: files, printed and given texts
    CodeTarget target = CodeTarget::VB6;                       ///< `--target`: the compiler the code is for
    std::ostream* out = nullptr;
    std::ostream* err = nullptr;
    int exitCode = kExitOk;

    const CodePage& codePage() const { return *codePageOption; }

    /// The resolved application folder (created when missing); an error is reported and exits 1.
    std::optional<std::filesystem::path> appFolder();

    /// Loads a map file as "Load structure" would. MapFilePath is the `--map-path` text when given
    /// (refused when the code page cannot hold it), else defaultPath (the map's own when none),
    /// absolute, with "?" for what the code page cannot hold. A failure is reported on stderr and the
    /// exit code set to 1.
    std::optional<MenuStructure> loadMap(const std::filesystem::path& map,
                                         const std::optional<std::string>& mapPathText,
                                         const std::optional<std::filesystem::path>& defaultPath = std::nullopt);

    /// Writes a closing message (UTF-8) to stdout as its message box shows it, each line break written
    /// as LF (see withLfLineBreaks), then one LF.
    void closing(const std::string& message) const;
    /// Writes a refusal or error to stderr and sets the exit code to 1.
    void fail(const std::string& message);
    /// Writes a warning to stderr; the exit code stays.
    void warn(const std::string& message) const;
    /// Reports an error value; returns false so callers can `return context.report(e)`.
    bool report(const Error& error);

    /// A path or other UTF-8 command-line text as code-page text.
    std::string toCodePage(const std::string& utf8) const { return codePage().fromUtf8Lossy(utf8); }
};

/// Scans a file for its menus as the window does before its import list (scanForMenus): prints its
/// warnings (a form that VB6 may not have saved, one that ends inside a menu); reports an unreadable
/// file or one without top-level menus and gives nothing then.
std::unique_ptr<ScannedMenus> scanWithWarnings(CliContext& context, const std::string& path);

/// A message with each of its line breaks as one LF: CR LF, and the bare CR that some of the window's
/// message texts hold (which in a terminal would send the rest of the line over its start).
std::string withLfLineBreaks(std::string_view message);

void addRecordsCommand(CLI::App& app, CliContext& context);
void addCheckCommand(CLI::App& app, CliContext& context);
void addConvertLegacyCommand(CLI::App& app, CliContext& context);
void addScanCommand(CLI::App& app, CliContext& context);
void addImportCommand(CLI::App& app, CliContext& context);
void addReplaceCommand(CLI::App& app, CliContext& context);
void addGenerateCommand(CLI::App& app, CliContext& context);
void addSysTwisterCommand(CLI::App& app, CliContext& context);
void addDeclaresCommand(CLI::App& app, CliContext& context);

/// Reports a generator run as its message boxes would: warnings on stderr, a refusal or an error on
/// stderr with exit 1, the closing message (if the run has one, with its note on set-aside code) on
/// stdout.
void reportGeneratorOutcome(CliContext& context, const Result<GeneratorOutcome>& outcome);

/// A generator context for one run of a command: the application folder, a counter of the run's
/// own, the command line's code page and target.
GeneratorContext generatorContext(const CliContext& context, const std::filesystem::path& appFolder,
                                  CheckVarCounter& counter);

} // namespace mz::cli
