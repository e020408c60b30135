#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mz::test {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs the built menuzindle-cli with the arguments and collects what it printed.
CliRun runCli(const std::vector<std::string>& arguments);

/// Runs another program of the application folder (e.g. "retrofile") the same way.
CliRun runProgram(const std::string& name, const std::vector<std::string>& arguments);

} // namespace mz::test
