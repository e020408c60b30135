/*
 * Starts a program with posix_spawn, its standard output and error redirected to files, polls
 * until it ends or its time is up, and then reads the files back into a CliRun. Files, unlike
 * pipes, cannot fill up and block the child while the test only waits. runCli and runProgram only
 * choose the path and leave the work to runAt.
 */
#include "tests/cli/CliRunner.h"

#include "tests/support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <string_view>

namespace mz::test {
namespace {

// The compared name keeps its "=", so an override "PATH=x" replaces the entry of PATH but not that
// of PATHEXT.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& overrides) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        const auto name = text.substr(0, text.find('=') + 1);
        bool overridden = false;
        for (const auto& o : overrides)
            overridden = overridden || o.starts_with(name);
        if (!overridden)
            merged.emplace_back(text);
    }
    merged.insert(merged.end(), overrides.begin(), overrides.end());
    return merged;
}

// The pointers reach into `texts`, which must outlive them and stay unchanged. The null at the end
// is how argv and envp are terminated.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& t : texts)
        pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Waits for the child, killing it once the time is up; the resources it used come with its status.
int waitWithTimeout(pid_t pid, std::chrono::steady_clock::time_point start, double timeoutSeconds, CliRun& run) {
    const auto deadline = start + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    rusage usage{};
    for (;;) {
        // With WNOHANG, wait4 returns 0 while the child still runs, its pid once it has been
        // reaped, and a negative number on an error.
        const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
        if (done == pid || done < 0)
            break;
        // The loop goes on after the kill, so that the child is still reaped and its usage
        // collected; timedOut keeps the signal from being sent twice.
        if (!run.timedOut && std::chrono::steady_clock::now() >= deadline) {
            run.timedOut = true;
            ::kill(pid, SIGKILL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.maxResidentKb = usage.ru_maxrss;
    return status;
}

} // namespace

CliRun runAt(const std::filesystem::path& program, const std::vector<std::string>& arguments,
             const std::vector<std::string>& environment, const std::filesystem::path& stdoutPath,
             double timeoutSeconds) {
    TempFolder capture;
    const bool capturesOut = stdoutPath.empty();
    const auto outPath = capturesOut ? capture / "out" : stdoutPath;
    const auto errPath = capture / "err";
    std::vector<std::string> argvTexts{program.string()};
    argvTexts.insert(argvTexts.end(), arguments.begin(), arguments.end());
    auto envTexts = mergedEnvironment(environment);
    auto argv = pointersTo(argvTexts);
    auto envp = pointersTo(envTexts);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (capturesOut)
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    else
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    CliRun run;
    const auto start = std::chrono::steady_clock::now();
    // When the program cannot be started, exitCode keeps its -1, which no ended child gives.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        const int status = waitWithTimeout(pid, start, timeoutSeconds, run);
        // A child ended by a signal has no exit status, so the shell's convention is used: SIGKILL
        // is 9, which gives 128 + 9 = 137.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (capturesOut)
        run.out = TempFolder::read(outPath);
    run.err = TempFolder::read(errPath);
    return run;
}

CliRun runCli(const std::vector<std::string>& arguments) {
    return runProgram("menuzindle-cli", arguments);
}

CliRun runProgram(const std::string& name, const std::vector<std::string>& arguments) {
    return runAt(builtAppFolder() / name, arguments);
}

} // namespace mz::test
