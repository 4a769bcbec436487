#!/usr/bin/env bash
# Builds the engine, installs it (the component "engine": library, headers, CMake package,
# pkg-config file) into a scratch prefix, and checks it the way another project would use it: every
# installed header compiles on its own, find_package refuses an incompatible version, and
# examples/lantern builds against the installed engine alone, with CMake and with make and
# pkg-config, and runs under a display: its window shows the lantern, the right arrow moves it,
# Escape ends it with status 0, and the play it recorded replays headless, with no display, as it
# was. Starts a virtual display when there is none.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/default"
check_name="example-check"
# shellcheck source=scripts/lib/check.sh
source "$root/scripts/lib/check.sh"
check_output="$work/lantern-output.txt"
prefix="$work/prefix"

# 1. Build the engine and install it, and only it, into the scratch prefix.
"$root/scripts/setup.sh" fonts-league-mono make pkg-config  # the cell font; the lantern's Makefile
"$root/scripts/build.sh" default lumora_engine
cmake --install "$build" --prefix "$prefix" --component engine >"$work/install.txt"
libdir="lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
for file in "$libdir/liblumora_engine.a" "$libdir/cmake/Lumora/LumoraConfig.cmake" \
    "$libdir/cmake/Lumora/LumoraConfigVersion.cmake" "$libdir/cmake/Lumora/LumoraTargets.cmake" \
    "$libdir/pkgconfig/lumora.pc"; do
    [ -f "$prefix/$file" ] || fail "the engine's installation has no $file"
done
headers=("$prefix"/include/lumora/*.h "$prefix"/include/lumora/detail/*.h)
sources=("$root"/engine/*.h "$root"/engine/Version.h.in "$root"/engine/detail/*.h)
((${#headers[@]} == ${#sources[@]})) ||
    fail "${#headers[@]} headers installed in include/lumora, the engine has ${#sources[@]}"
[ -z "$(find "$prefix" -path "$prefix/include" -prune -o -path "$prefix/lib" -prune -o -print |
    grep -vx "$prefix")" ] || fail "the engine installed files outside include/ and lib/"
say "installed the engine into $prefix: library, ${#headers[@]} headers, CMake package," \
    "pkg-config file"

# 2. Each header on its own: a file that includes only it compiles, warnings as errors.
for header in "${headers[@]}"; do
    name="${header#"$prefix/include/"}"
    printf '#include <%s>\n#include <%s>\n' "$name" "$name" |
        g++ -std=c++17 -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I"$prefix/include" \
            -x c++ - 2>"$work/header.txt" ||
        { cat "$work/header.txt" >&2; fail "<$name> does not compile on its own"; }
done
say "every installed header compiles on its own (included twice)"

# 3. The version check: asking for a later major version fails; for the installed one, passes.
mkdir "$work/version"
for wanted in "$(sed -n 's/^#define LM_VERSION_MAJOR //p' "$prefix/include/lumora/Version.h")" 99; do
    printf 'cmake_minimum_required(VERSION 3.25)\nproject(V LANGUAGES CXX)\n%s\n' \
        "find_package(Lumora $wanted REQUIRED)" >"$work/version/CMakeLists.txt"
    status=0
    cmake -S "$work/version" -B "$work/version/build-$wanted" -DCMAKE_PREFIX_PATH="$prefix" \
        >"$work/version.txt" 2>&1 || status=$?
    if [ "$wanted" = 99 ]; then
        ((status != 0)) || fail "find_package(Lumora 99) accepted the installed engine"
    else
        ((status == 0)) || { cat "$work/version.txt" >&2; fail "find_package(Lumora $wanted) failed"; }
    fi
done
say "find_package(Lumora) takes the installed major version and refuses version 99"

# 4. The lantern, built against the installed engine only: with CMake, and with its Makefile and
# pkg-config.
build_lantern_with_cmake "$prefix" "$work/lantern"
say "built examples/lantern with CMake against the installed engine"
build_lantern_with_make "$prefix/$libdir/pkgconfig" "$work/lantern-make"
[ "$(PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --modversion lumora)" = \
    "$(sed -n 's/^#define LM_VERSION_STRING "\(.*\)"$/\1/p' "$prefix/include/lumora/Version.h")" ] ||
    fail "pkg-config's version of lumora is not the engine's"
say "built examples/lantern with make and pkg-config against the installed engine"

# The README's code from the example is in the example's files as printed: each block under a line
# "<!-- from FILE -->" must appear in FILE word for word.
mkdir "$work/readme"
awk -v out="$work/readme" '
    /^<!-- from .* -->$/ { name = $3; next }
    name != "" && /^```/ && !inside { inside = 1; count++; print name >(out "/" count ".name"); next }
    inside && /^```$/ { inside = 0; name = ""; next }
    inside { print >(out "/" count ".block") }
' "$root/README.md"
quoted=0
for name_file in "$work/readme"/*.name; do
    [ -e "$name_file" ] || break
    source_file="$root/$(cat "$name_file")"
    block="$(cat "${name_file%.name}.block")"
    [ -f "$source_file" ] || fail "the README quotes $(cat "$name_file"), which does not exist"
    [[ "$(cat "$source_file")" == *"$block"* ]] ||
        fail "the README's block from $(cat "$name_file") is not in that file as printed"
    quoted=$((quoted + 1))
done
((quoted >= 3)) || fail "the README quotes $quoted blocks from examples/lantern, expected 3 or more"
say "the README's $quoted blocks from examples/lantern are in those files as printed"

# 5. A display: the one there is, or a virtual one.
start_display

# Counts the window's pixels that are not black, and gives the leftmost column of its yellow ones.
look_at() {
    window_pixels "$1" | awk '
        NR == 1 { width = $1; next }
        !/000000$/ { lit++ }
        /ffff00$/ { column = (NR - 2) % width; if (left == "" || column < left) left = column }
        END { print lit + 0, (left == "" ? -1 : left) }'
}

# 6. Run it in its build folder, which holds its sprite and font, with no sound device.
(cd "$work/lantern" && exec env ALSOFT_DRIVERS=null ./lantern) >"$check_output" 2>&1 &
program_pid=$!
log="$work/lantern/lumora.log"
window="$(wait_for_window Lumora)"
for _ in $(seq 100); do
    grep -qx 'Lantern: first frame shown' "$log" 2>/dev/null && break
    sleep 0.1
done
grep -qx 'Lantern: first frame shown' "$log" 2>/dev/null ||
    fail "the lantern's log $log never says 'Lantern: first frame shown'"
sleep 0.5
read -r lit left < <(look_at "$window")
((lit > 500 && left >= 0)) ||
    fail "the window does not show the lantern: $lit lit pixels, no yellow ones ($left)"
say "window $window shows its first frame: $lit lit pixels, the lantern's left edge at x = $left"

xdotool keydown Right
sleep 0.5
xdotool keyup Right
sleep 0.3
read -r _ left_after < <(look_at "$window")
((left_after > left)) ||
    fail "the right arrow did not move the lantern: its left edge went from $left to $left_after"
say "the right arrow moved the lantern from x = $left to x = $left_after"

press_key Escape
wait_for_exit Escape
grep -qx 'GameManager: run ended' "$log" || fail "the lantern's log has no 'GameManager: run ended'"
say "Escape ended the lantern with status 0; its log: $(grep -c '' "$log") lines"

# 7. Its play, recorded into lantern.play as it went, replays exactly with no display at all.
tail -n 1 "$work/lantern/lantern.play" | grep -q ' end$' ||
    fail "the lantern's recording $work/lantern/lantern.play does not end with its end"
cp "$log" "$work/played.log"
replayed="$(cd "$work/lantern" && env -u DISPLAY ./lantern --replay lantern.play 2>&1)" ||
    fail "the lantern's recorded play did not replay as recorded: $replayed"
cmp -s "$work/played.log" "$log" || fail "the replay's log differs from the played run's"
say "the recorded play replays headless, as it was: $replayed"
say "passed"
