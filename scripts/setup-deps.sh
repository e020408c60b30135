#!/usr/bin/env bash
# Installs the Debian 12 packages that one use of the checkout needs, when some are missing.
#   scripts/setup-deps.sh [run|test|package]
#     run      building and starting the three programs (scripts/run.sh)
#     test     that, and the tests, the sanitizer build, the benchmarks, the fuzz targets and the format
#              check (scripts/test.sh, CI), with a window manager and a panel for the desktop tests;
#              the default
#     package  building the .deb and checking it (scripts/check-package.sh), with man to read the man pages
# Run as root or with sudo available. One line per step; what apt and dpkg print goes to a log that is
# shown only when a step fails.
set -euo pipefail

programs=(
    cmake g++ ninja-build pkg-config
    qt6-base-dev libgl-dev libx11-dev
    libsqlite3-dev libsqlitecpp-dev
    libcli11-dev nlohmann-json3-dev
)
# Configuring the tree finds the test and benchmark libraries even when only the programs are built.
configure=(libgtest-dev libbenchmark-dev)
case ${1:-test} in
run) packages=("${programs[@]}" "${configure[@]}") ;;
test)
    packages=("${programs[@]}" "${configure[@]}"
        libgmock-dev
        clang clang-format libclang-rt-14-dev
        xvfb xauth
        openbox trayer)
    ;;
package)
    # cpack's DEB generator finds the library packages with dpkg-shlibdeps (dpkg-dev), which needs
    # file; the check validates the desktop entry and the metainfo, opens the man page and starts the
    # window under Xvfb.
    packages=("${programs[@]}"
        file dpkg-dev
        desktop-file-utils appstream man-db
        xvfb xauth)
    ;;
*)
    echo "usage: scripts/setup-deps.sh [run|test|package]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# sudo resets the environment, so the setting goes on its command line; as root env sets it.
if [ "$(id -u)" -eq 0 ]; then
    as_root=(env)
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi
log=$(mktemp "${TMPDIR:-/tmp}/menuzindle-setup.XXXXXX")
step() {
    local what=$1
    shift
    echo "$what"
    if ! "$@" >>"$log" 2>&1; then
        echo "Failed: $what. The log ($log):" >&2
        cat "$log" >&2
        exit 1
    fi
}
# Waits for an apt that runs already (an automatic update on a fresh machine) instead of failing.
apt=("${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600)
step "Updating the package lists" "${apt[@]}" update
step "Installing ${missing[*]}" "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
rm -f "$log"
