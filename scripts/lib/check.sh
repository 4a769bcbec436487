# The shared part of the scripts that build, install and play a program from outside
# (package-check.sh, example-check.sh, measure-cpu.sh): a scratch folder removed at the end,
# messages and failure, a display, and a running program's window: finding it, reading its pixels,
# pressing keys, and waiting for the program to end. Sourced after setting check_name (the
# messages' prefix) and, when a failure should show a program's output, check_output (a file).
# shellcheck shell=bash
# shellcheck source=scripts/virtual-display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../virtual-display.sh"

work="$(mktemp -d)"
check_output="${check_output:-}"
program_pid=""  # the program being played, ended at exit when still running
xvfb_pid=""

check_cleanup() {
    if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap check_cleanup EXIT

say() { echo "$check_name: $*"; }

# Ends the check with a message that says what went wrong, and the program's last output.
fail() {
    echo "$check_name: FAILED: $*" >&2
    if [ -n "$check_output" ] && [ -s "$check_output" ]; then
        echo "$check_name: the program's output:" >&2
        tail -n 20 "$check_output" >&2
    fi
    exit 1
}

# The display there is, or a virtual one started as scripts/test.sh does.
start_display() {
    start_virtual_display -noreset || fail "the virtual display (Xvfb) did not start"
    if [ -n "$xvfb_pid" ]; then
        say "virtual display $DISPLAY"
    fi
}

# Prints the id of the first visible window with that exact title, waiting up to 20 s for it.
wait_for_window() {
    local window
    window="$(timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1)" ||
        fail "no visible window titled $1 appeared (waited up to 20 s)"
    echo "$window"
}

# Prints a window's width in pixels, then its pixels one a line, as 8 hex digits whose low 6 hold
# the colour, from its xwd dump: the dump's header tells the pixel size, the byte order and where
# the pixels start.
window_pixels() {
    xwd -id "$1" -silent >"$work/window.xwd"
    local -a header
    read -r -a header < <(od -An -N 80 -v --endian=big -tu4 -w80 "$work/window.xwd")
    local header_size=${header[0]} width=${header[4]} byte_order=${header[7]} bits=${header[11]}
    local colours=${header[19]}
    ((bits == 32)) || fail "the window's dump has $bits-bit pixels; this check reads 32-bit ones"
    local endian=little
    if ((byte_order == 1)); then endian=big; fi
    echo "$width"
    tail -c +$((header_size + 12 * colours + 1)) "$work/window.xwd" |
        od -An -v --endian="$endian" -tx4 -w4
}

# Holds a key down for a few passes of the game loop: keys count while held at a pass.
press_key() {
    xdotool keydown "$1"
    sleep 0.2
    xdotool keyup "$1"
}

# Waits up to 10 s for the program (program_pid) to end after the key named, and requires status 0.
wait_for_exit() {
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$program_pid" 2>/dev/null; then fail "the program is still running 10 s after $1"; fi
    local status=0
    wait "$program_pid" || status=$?
    program_pid=""
    ((status == 0)) || fail "the program ended with status $status after $1"
}

# Builds examples/lantern into a folder with CMake against the engine under a prefix (its
# CMAKE_PREFIX_PATH), warnings as errors when LUMORA_WERROR=ON, and requires that it was compiled
# with that engine's headers.
build_lantern_with_cmake() {
    local prefix="$1" folder="$2" werror=""
    if [ "${LUMORA_WERROR:-OFF}" = ON ]; then werror=-Werror; fi
    local root
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    cmake -S "$root/examples/lantern" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_FLAGS="$werror" >"$work/configure.txt" 2>&1 ||
        { cat "$work/configure.txt" >&2; fail "the lantern does not configure against $prefix"; }
    cmake --build "$folder" -j "$(nproc)" >"$work/build.txt" 2>&1 ||
        { cat "$work/build.txt" >&2; fail "the lantern does not build with CMake against $prefix"; }
    grep -q "$prefix/include" "$folder/build.ninja" ||
        fail "the lantern was not compiled with the headers in $prefix/include"
}

# Builds examples/lantern into a folder with its Makefile, finding the engine through the
# pkg-config file in the folder given, and requires that it was linked with that engine's library.
build_lantern_with_make() {
    local pkgconfig_dir="$1" folder="$2" werror=""
    if [ "${LUMORA_WERROR:-OFF}" = ON ]; then werror=-Werror; fi
    local root
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    mkdir -p "$folder"
    (cd "$folder" && PKG_CONFIG_PATH="$pkgconfig_dir" make -f "$root/examples/lantern/Makefile" \
        CXXFLAGS="-O2 $werror") >"$work/make.txt" 2>&1 ||
        { cat "$work/make.txt" >&2; fail "the lantern does not build with make and pkg-config"; }
    local libdir
    libdir="$(cd "$pkgconfig_dir/.." && pwd)"
    grep -q -- "-L[^ ]*lib.*-llumora_engine" "$work/make.txt" && [ -x "$folder/lantern" ] ||
        fail "make did not link the lantern with the engine's library"
    PKG_CONFIG_PATH="$pkgconfig_dir" pkg-config --variable=libdir lumora | xargs realpath |
        grep -qx "$libdir" || fail "pkg-config's libdir for lumora is not $libdir"
}
