#!/usr/bin/env bash
# Builds the .deb from a fresh build tree and checks it on this machine: it installs, every program
# answers, the CLI generates an example, the desktop entry starts the window under Xvfb, which creates
# and seeds the application folder of a fresh HOME, the man page opens, and removing the package
# leaves the user's application folder alone.
#   scripts/check-package.sh [WORK_DIR]     (default: a new temporary folder; kept for inspection)
# Installs the package system-wide and removes it again, so it needs root (or sudo) and is not part of CI.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
work=${1:-$(mktemp -d /tmp/menuzindle-package.XXXXXX)}
mkdir -p "$work"
as_root=(env)
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

step() { printf '\n== %s\n' "$*"; }
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

bash scripts/setup-deps.sh package

step "Building the package from a fresh tree in $work/build"
cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMZ_BUILD_TESTS=OFF \
    -DMZ_BUILD_BENCH=OFF >/dev/null
cmake --build "$work/build" --parallel "$(nproc)" | tail -n 1
(cd "$work/build" && cpack -G DEB >/dev/null)
deb=$(ls "$work"/build/menuzindle_*.deb)
echo "$deb ($(du -h "$deb" | cut -f1))"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
# Without dpkg-shlibdeps the package is built all the same, with no Depends line at all.
depends=$(dpkg-deb --field "$deb" Depends)
for library in libqt6widgets6 libsqlite3-0; do
    grep -qE "(^|[ ,])$library( |,|$)" <<<"$depends" || fail "the package does not depend on $library (Depends: $depends)"
done
# One paragraph: a line of a single "." would start another, a ";" is a list that CMake joined.
description=$(dpkg-deb --field "$deb" Description)
if grep -qxE ' *\.' <<<"$description"; then fail "the description has more than one paragraph: $description"; fi
if [[ $description == *";"* ]]; then fail "the description holds a \";\": $description"; fi

step "Installing"
# sudo resets the environment, so the setting goes on its command line; as root env sets it.
"${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
dpkg -L menuzindle | grep -vE '^/usr/share/doc' | while read -r path; do [ -f "$path" ] && echo "$path"; done

step "Versions, help and bad usage, without a display"
for program in menuzindle-cli menuzindle retrofile; do
    env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version
    env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help >/dev/null || fail "$program --help"
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$program" --bogus >/dev/null 2>&1 || status=$?
    [ "$status" -eq 2 ] || fail "$program --bogus: exit status $status instead of 2"
done

step "CLI: generate an example into a fresh --app-folder"
menus="$work/menus"
rm -rf "$menus"
menuzindle-cli --app-folder "$menus" check /usr/share/menuzindle/examples/everything.map
menuzindle-cli --app-folder "$menus" generate /usr/share/menuzindle/examples/everything.map
ls "$menus"

step "Desktop entry, metainfo and man page"
id=io.github.menuzindle.menuzindle
desktop=/usr/share/applications/$id.desktop
desktop-file-validate "$desktop" && echo "$desktop: valid"
appstreamcli validate --no-net --pedantic "/usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo is not valid"
man --warnings -l "$(man -w menuzindle-cli)" >/dev/null
MANWIDTH=100 man menuzindle-cli 2>/dev/null | sed -n '1,8p'

step "The desktop entry's Exec under Xvfb, with a fresh HOME"
home="$work/home"
rm -rf "$home"
mkdir -p "$home"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
echo "Exec=$exec_line"
export HOME="$home"
unset XDG_DATA_HOME
app_folder="$home/.local/share/MenuZindle"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    '"$exec_line"' &
    pid=$!
    for _ in $(seq 50); do
        [ -f "'"$app_folder"'/Zindle.hlp" ] && break
        sleep 0.2
    done
    sleep 4
    kill -0 $pid 2>/dev/null || { echo "the program did not keep running" >&2; exit 1; }
    kill $pid
    wait $pid || true
'
for file in Zindle.hlp InetAdress.txt ThanksAndLinks.txt; do
    cmp "$app_folder/$file" "/usr/share/menuzindle/$file" || fail "$app_folder/$file is not the shipped one"
done
echo "seeded: $(ls "$app_folder" | tr '\n' ' ')"
echo "user's edit" >>"$app_folder/InetAdress.txt"
ls -l /usr/bin/my.mdb 2>/dev/null && fail "the window wrote into /usr/bin"

step "Removing the package"
"${as_root[@]}" dpkg -r menuzindle >/dev/null
for program in menuzindle menuzindle-cli retrofile; do
    [ ! -e "/usr/bin/$program" ] || fail "/usr/bin/$program is still installed"
done
[ ! -e /usr/share/menuzindle ] || fail "/usr/share/menuzindle is still there"
tail -n 1 "$app_folder/InetAdress.txt" | grep -q "user's edit" || fail "the user's application folder changed"
[ -f "$menus/MenuMainCode.txt" ] || fail "the --app-folder outputs are gone"
echo "left alone: $(ls "$app_folder" | tr '\n' ' ')"

step "Package check passed"
