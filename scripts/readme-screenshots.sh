#!/usr/bin/env bash
# Retakes the README's pictures (docs/screenshots/*.png) on an Xvfb display of their own.
#   scripts/readme-screenshots.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
cmake -S . -B "$dir" -G Ninja >/dev/null
cmake --build "$dir" --target readme_screenshots
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" "$dir/tests/bin/readme_screenshots"
ls -l docs/screenshots/*.png
