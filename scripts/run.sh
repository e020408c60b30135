#!/usr/bin/env bash
# Installs what is missing, builds MenuZindle and starts it. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The window; examples/demo.map is a structure to load with "Load structure" to begin with.
exec build/app-folder/menuzindle "$@"
