#!/usr/bin/env bash
# Installs what is missing, builds MenuZindle's programs and starts the window. Extra arguments go to
# the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh run
# The test command's tree, but only the three programs (the data files are copied beside them when the
# tree is configured): the window does not wait for the tests and benchmarks.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target menuzindle menuzindle-cli retrofile
# The window; examples/demo.map is a structure to load with "Load structure" to begin with.
exec build/app-folder/menuzindle "$@"
