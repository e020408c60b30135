#pragma once

namespace mz {

/// The menuzindle program from its command line to the end of its last window: `--app-folder DIR`
/// names the application folder, `--codepage NAME` the code page of the run; `--help`, `--version` and
/// bad usage are answered without a display. Returns the program's exit code (2 for bad usage).
int runProgram(int argc, char** argv, const char* version);

} // namespace mz
