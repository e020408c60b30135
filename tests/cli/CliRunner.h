#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mz::test {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    double seconds = 0; ///< wall-clock time of the run
    /// The most memory the program held at once (its maximum resident set), as an upper bound: the
    /// kernel counts the peak of the test process that started it too, which stays small.
    long maxResidentKb = 0;
    bool timedOut = false; ///< the program was killed after the time given to it
};

/// Runs a program by its path with the arguments, with `environment` entries ("NAME=value") put over
/// the test's own environment, and collects what it printed. When `stdoutPath` is given, standard output
/// goes to that existing file instead (opened for writing, neither created nor truncated, so a device such
/// as /dev/full works) and `out` stays empty.
/// A program that runs longer than `timeoutSeconds` is killed (exit code 137, timedOut set), so that a
/// program that waits on a pipe fails its test instead of hanging it.
CliRun runAt(const std::filesystem::path& program, const std::vector<std::string>& arguments,
             const std::vector<std::string>& environment = {}, const std::filesystem::path& stdoutPath = {},
             double timeoutSeconds = 120);

/// Runs the built menuzindle-cli with the arguments and collects what it printed.
CliRun runCli(const std::vector<std::string>& arguments);

/// Runs another program of the application folder (e.g. "retrofile") the same way.
CliRun runProgram(const std::string& name, const std::vector<std::string>& arguments);

} // namespace mz::test
