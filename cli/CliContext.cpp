/*
 * Holds the plumbing the commands share: finding the application folder, loading a map, and
 * writing messages. Errors go through report() to fail(), which sets the exit code to 1; nothing
 * here sets it back, so a later warning or closing message leaves a failure standing.
 */
#include "cli/CliContext.h"

#include "core/ApplicationFolder.h"
#include "workflows/StructureFiles.h"

#include <ostream>

namespace mz::cli {
namespace fs = std::filesystem;

std::optional<fs::path> CliContext::appFolder() {
    std::vector<std::string> warnings;
    auto folder = resolveApplicationFolder(appFolderOption, executableFolder(), warnings);
    // Printed before the result is looked at, so the warnings appear even when no folder could be
    // resolved.
    for (const auto& warning : warnings)
        warn(warning);
    if (!folder) {
        report(folder.error());
        return std::nullopt;
    }
    return *folder;
}

std::optional<MenuStructure> CliContext::loadMap(const fs::path& map, const std::optional<std::string>& mapPathText,
                                                 const std::optional<fs::path>& defaultPath) {
    std::string pathText;
    if (mapPathText) {
        // Typed text is refused rather than changed: it is written into the generated code.
        const auto converted = codePage().fromUtf8(*mapPathText);
        if (!converted) {
            fail("The text \"" + *mapPathText + "\" given with --map-path cannot be written in the code page " +
                 codePage().name() + ".");
            return std::nullopt;
        }
        pathText = *converted;
    } else {
        std::error_code ec;
        // Unlike typed text, a path is converted lossily and never refused. The error code makes a
        // failing absolute() give an empty path instead of an exception.
        pathText = toCodePage(fs::absolute(defaultPath ? *defaultPath : map, ec).string());
    }
    auto loaded = loadStructureFile(map, pathText, BehaviourSettings{}, codePage());
    if (!loaded) {
        report(loaded.error());
        return std::nullopt;
    }
    return std::move(loaded).value();
}

// A CR before an LF is dropped and the LF copied in its own turn; any other CR becomes an LF. So
// "a\r\nb\rc" gives "a\nb\nc".
std::string withLfLineBreaks(std::string_view message) {
    std::string text;
    text.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] != '\r')
            text += message[i];
        else if (i + 1 == message.size() || message[i + 1] != '\n')
            text += '\n';
    }
    return text;
}

void CliContext::closing(const std::string& message) const {
    *out << withLfLineBreaks(message) << '\n';
}

void CliContext::fail(const std::string& message) {
    *err << withLfLineBreaks(message) << '\n';
    exitCode = kExitFailed;
}

void CliContext::warn(const std::string& message) const {
    *err << withLfLineBreaks(message) << '\n';
}

bool CliContext::report(const Error& error) {
    fail(error.message);
    return false;
}

// The result points to the counter and to the code page, so both must outlive it.
GeneratorContext generatorContext(const CliContext& context, const fs::path& appFolder, CheckVarCounter& counter) {
    return GeneratorContext{appFolder, &counter, {}, &context.codePage(), context.target};
}

} // namespace mz::cli
