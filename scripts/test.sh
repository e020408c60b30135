#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
#   scripts/test.sh              the normal tree (build/)
#   scripts/test.sh --sanitize   a second tree with AddressSanitizer and UBSan (build-asan/)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh test

if [ "${1:-}" = "--sanitize" ]; then
    dir=build-asan
    bash scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=Debug -DMZ_SANITIZE=ON -DMZ_BUILD_BENCH=OFF
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
    dir=build
    bash scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
if [ ! -d ../shared/fixtures ]; then
    echo "No ../shared/fixtures beside the checkout: the tests of the real VB6 forms (label realforms) skip."
fi
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" --timeout 600
