#!/usr/bin/env bash
# Installs what is missing, builds MenuZindle and starts it. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The window arrives with the main-window work; until then the command-line program shows what the
# core does with the shipped example map.
exec build/app-folder/menuzindle-cli records examples/demo.map "$@"
