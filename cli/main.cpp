/*
 * Sets up the command line, runs the chosen command and turns what happened into the exit code.
 * The global options and all commands share one CliContext: options store their values in it, and
 * commands read them and leave their exit code there. Exceptions and a failed standard output are
 * handled here, after the command.
 */
#include "cli/CliContext.h"

#include <CLI/CLI.hpp>
#include <iostream>

int main(int argc, char** argv) {
    using namespace mz::cli;
    // Declared before the app, so it outlives the callbacks that hold a reference to it.
    CliContext context;
    context.out = &std::cout;
    context.err = &std::cerr;

    CLI::App app{"menuzindle-cli: the MenuZindle core commands without a window"};
    // Exactly one command per run; none at all is a usage error.
    app.require_subcommand(1);
    app.set_version_flag("-v,--version", "menuzindle-cli " MZ_VERSION, "Display the version and exit");
    // CLI11 runs the functions of these options before the command's callback, so a command finds
    // the folder, code page and target already set.
    app.add_option_function<std::string>(
        "--app-folder", [&context](const std::string& folder) { context.appFolderOption = folder; },
        "the application folder (my.mdb, the output files, the carried-code files)");
    app.add_option_function<std::string>(
           "--codepage", [&context](const std::string& name) { context.codePageOption = mz::CodePage::byName(name); },
           "the code page of the files, of what is printed and of what the command line gives (default "
           "windows-1252): " +
               mz::CodePage::supportedNames())
        ->type_name("NAME")
        ->check(CLI::Validator([](std::string& name) { return mz::CodePage::nameProblem(name); }, ""));
    // The validator runs before this function and turns down unknown names, so the lookup has a
    // value here.
    app.add_option_function<std::string>(
           "--target", [&context](const std::string& name) { context.target = *mz::codeTargetFromName(name); },
           "the compiler the generated code is written for: vb6 (the default, Visual Basic 6) or vba7 (VBA7 and "
           "twinBASIC, 32 and 64 bit: PtrSafe declarations, LongPtr handles)")
        ->type_name("vb6|vba7")
        ->check(CLI::Validator(
            [](std::string& name) {
                // An empty string tells CLI11 that the value is accepted; other text becomes the
                // error message.
                return mz::codeTargetFromName(name) ? std::string()
                                                    : "unknown target \"" + name + "\": it is vb6 or vba7";
            },
            ""));

    addRecordsCommand(app, context);
    addCheckCommand(app, context);
    addConvertLegacyCommand(app, context);
    addScanCommand(app, context);
    addImportCommand(app, context);
    addGenerateCommand(app, context);
    addSysTwisterCommand(app, context);
    addDeclaresCommand(app, context);
    addReplaceCommand(app, context);

    try {
        // The command itself runs inside parse(), so the handlers below also catch what it throws.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Help and version requests arrive as exceptions derived from ParseError, so they must be
        // caught before it to keep their success code.
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Prints the message; CLI11's own error number is dropped in favour of one code for usage
        // errors.
        app.exit(e);
        return kExitUsage;
    } catch (const std::exception& e) {
        // Every failure the commands know of is a message of their own; this one is a failure still,
        // reported as such rather than aborting.
        std::cerr << "The command failed: " << e.what() << "\n";
        return kExitFailed;
    }
    // A closing message or a listing that did not reach its reader is a failure (a full disk behind
    // a redirection, say), not a success.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "The output could not be written to the standard output.\n";
        // A failure code set by the command is kept; only a success is turned into kExitFailed.
        return context.exitCode == kExitOk ? kExitFailed : context.exitCode;
    }
    return context.exitCode;
}
