#pragma once

#include "tests/cli/CliRunner.h"

#include <filesystem>
#include <string>
#include <vector>

namespace mz::test {

/// Runs a program by its path with the arguments, with `environment` entries ("NAME=value") put over
/// the test's own environment, and collects what it printed.
CliRun runAt(const std::filesystem::path& program, const std::vector<std::string>& arguments,
             const std::vector<std::string>& environment = {});

} // namespace mz::test
