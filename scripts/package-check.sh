#!/usr/bin/env bash
# Builds the Debian packages of Lumora, lumora (the game) and liblumora-dev (the engine), checks
# them with lintian (no error, no warning), validates the game's desktop entry and AppStream
# metadata, and unpacks them into scratch folders (no root needed). The engine's package must hold
# its library, headers, CMake package, pkg-config file and reference, and examples/lantern must
# build against it both with CMake and with make and pkg-config. The unpacked game is played once,
# from outside: started through its launcher from another folder with an empty home, it must show
# its window with the title screen, quit on Q with status 0 and leave its log in the per-user
# folder. Starts a virtual display when there is none.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/default"
check_name="package-check"
# shellcheck source=scripts/lib/check.sh
source "$root/scripts/lib/check.sh"
check_output="$work/game-output.txt"

# 1. Build and package, with the package checkers, the reference's maker, the tools that build the
# lantern without CMake, and the font package the game links to.
"$root/scripts/setup.sh" lintian desktop-file-utils appstream fonts-league-mono doxygen make \
    pkg-config
# What the packages hold; the reference fails on any Doxygen warning.
"$root/scripts/build.sh" default lumora lumora_docs lumora_engine lumora_reference
rm -f "$build"/lumora_*.deb "$build"/liblumora-dev_*.deb
if ! (cd "$build" && cpack -G DEB) >"$work/cpack.txt" 2>&1; then
    cat "$work/cpack.txt" >&2
    fail "cpack could not make the packages"
fi
shopt -s nullglob
debs=("$build"/lumora_*.deb)
((${#debs[@]} == 1)) || fail "cpack made no package lumora_*.deb in $build"
deb="${debs[0]}"
dev_debs=("$build"/liblumora-dev_*.deb)
((${#dev_debs[@]} == 1)) || fail "cpack made no package liblumora-dev_*.deb in $build"
dev_deb="${dev_debs[0]}"
for package in "$deb" "$dev_deb"; do
    say "package $(dpkg-deb -f "$package" Package) $(dpkg-deb -f "$package" Version)," \
        "section $(dpkg-deb -f "$package" Section), $(stat -c %s "$package") bytes," \
        "depends on: $(dpkg-deb -f "$package" Depends)"
done

# 2. Lintian: no error and no warning (information and experimental tags are shown, not failed).
for package in "$deb" "$dev_deb"; do
    lintian_status=0
    lintian --display-info "$package" >"$work/lintian.txt" 2>&1 || lintian_status=$?
    grep -v '^running with root privileges' "$work/lintian.txt" | sed 's/^/lintian: /' || true
    if grep -q '^[EW]: ' "$work/lintian.txt" || ((lintian_status != 0)); then
        fail "lintian reports errors or warnings on $(basename "$package") (status $lintian_status)"
    fi
    say "lintian: $(basename "$package"): no errors, no warnings" \
        "($(grep -c '^[IXPO]: ' "$work/lintian.txt" || true) other notes)"
done

# 3. Unpack it and check what it holds: the launcher, the program, the data, the desktop's and
# the system's files, nothing else.
dpkg-deb -x "$deb" "$work/root"
usr="$work/root/usr"
data="$usr/share/games/lumora"
[ -x "$usr/games/lumora" ] || fail "no launcher usr/games/lumora"
[ -x "$usr/lib/games/lumora/lumora" ] || fail "no program usr/lib/games/lumora/lumora"
[ -x "$usr/games/lumora-replay" ] || fail "no launcher usr/games/lumora-replay"
for file in sprites sounds; do
    diff -r "$root/$file" "$data/$file" >/dev/null ||
        fail "usr/share/games/lumora/$file is missing or differs from the repository's $file"
done
expected=(
    usr/games/lumora
    usr/games/lumora-replay
    usr/lib/games/lumora/lumora
    usr/lib/games/lumora/lumora-replay
    usr/share/applications/lumora.desktop
    usr/share/metainfo/org.example.lumora.metainfo.xml
    usr/share/man/man6/lumora.6.gz
    usr/share/man/man6/lumora-replay.6.gz
    usr/share/doc/lumora/copyright
    usr/share/doc/lumora/changelog.gz
)
for size in 16 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x$size/apps/lumora.png")
    file -b "$work/root/${expected[-1]}" | grep -q "^PNG image data, $size x $size," ||
        fail "${expected[-1]} is not a $size x $size PNG picture"
done
for file in "${expected[@]}"; do
    [ -f "$work/root/$file" ] || fail "the package has no $file"
done
extra="$(cd "$work/root" && find . -type f -printf '%P\n' | grep -v '^usr/share/games/lumora/' |
    grep -vxF -f <(printf '%s\n' "${expected[@]}") || true)"
[ -z "$extra" ] || fail "the package holds files it should not: $extra"
zcat "$usr/share/doc/lumora/changelog.gz" | cmp -s - "$root/packaging/changelog" ||
    fail "usr/share/doc/lumora/changelog.gz is not packaging/changelog"
say "the package holds the launchers, the game and its replayer, all its data, its menu entry," \
    "icons, metadata, manual pages and documentation, nothing else"

# The font is a link to the one of fonts-league-mono, which must be the repository's font.
font_link="$(readlink "$data/lm-font.ttf")" || fail "usr/share/games/lumora/lm-font.ttf is no link"
font="$(readlink -m "/usr/share/games/lumora/$font_link")"
grep -qw fonts-league-mono <<<"$(dpkg-deb -f "$deb" Depends)" ||
    fail "the package does not depend on fonts-league-mono, which holds $font"
dpkg -S "$font" >/dev/null 2>&1 || fail "no installed package holds $font"
cmp -s "$font" "$root/lm-font.ttf" || fail "$font is not the repository's lm-font.ttf"
# Unpacked, the link points into the scratch folder: the font goes there as it would be installed.
mkdir -p "$work/root$(dirname "$font")"
ln -s "$font" "$work/root$font"
[ -f "$data/lm-font.ttf" ] || fail "usr/share/games/lumora/lm-font.ttf -> $font_link leads nowhere"
say "usr/share/games/lumora/lm-font.ttf links to $font (fonts-league-mono), the game's font"

# The desktop entry and the software-centre metadata are valid.
desktop-file-validate "$usr/share/applications/lumora.desktop" ||
    fail "desktop-file-validate rejects usr/share/applications/lumora.desktop"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/org.example.lumora.metainfo.xml" ||
    fail "appstreamcli rejects usr/share/metainfo/org.example.lumora.metainfo.xml"
say "the desktop entry and the AppStream metadata are valid"

# 4. The engine's package: what it holds, and the lantern built on it alone, both ways.
dev_root="$work/dev-root"
dpkg-deb -x "$dev_deb" "$dev_root"
dev_usr="$dev_root/usr"
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
dev_doc=usr/share/doc/liblumora-dev
dev_expected=(
    "usr/lib/$multiarch/liblumora_engine.a"
    "usr/lib/$multiarch/pkgconfig/lumora.pc"
    "usr/lib/$multiarch/cmake/Lumora/LumoraConfig.cmake"
    "usr/lib/$multiarch/cmake/Lumora/LumoraConfigVersion.cmake"
    "usr/lib/$multiarch/cmake/Lumora/LumoraTargets.cmake"
    "usr/lib/$multiarch/cmake/Lumora/LumoraTargets-relwithdebinfo.cmake"
    usr/include/lumora/Version.h
    "$dev_doc/copyright"
    "$dev_doc/changelog.gz"
    "$dev_doc/html/index.html"
)
for header in "$root"/engine/*.h "$root"/engine/detail/*.h; do
    dev_expected+=("usr/include/lumora/${header#"$root/engine/"}")
done
for file in "${dev_expected[@]}"; do
    [ -f "$dev_root/$file" ] || fail "liblumora-dev has no $file"
done
extra="$(cd "$dev_root" && find . -type f -printf '%P\n' | grep -v "^$dev_doc/html/" |
    grep -vxF -f <(printf '%s\n' "${dev_expected[@]}") || true)"
[ -z "$extra" ] || fail "liblumora-dev holds files it should not: $extra"
for class in Object WorldManager GameManager DisplayManager ResourceManager; do
    [ -f "$dev_root/$dev_doc/html/classlm_1_1$class.html" ] ||
        fail "the reference in liblumora-dev has no page of lm::$class"
done
helpers='CollisionGrid|GlyphCover|InputSnapshot|ResourceTable|audio_device|platform::'
shown="$(cd "$dev_root/$dev_doc/html" && { ls | grep 'lm_1_1detail' || true; } &&
    { grep -rlE "$helpers" . || true; })"
[ -z "$shown" ] || fail "the reference shows the engine's own helpers (lm::detail) in: $shown"
zcat "$dev_root/$dev_doc/changelog.gz" | cmp -s - "$root/packaging/changelog" ||
    fail "$dev_doc/changelog.gz is not packaging/changelog"
if readelf -S "$dev_root/usr/lib/$multiarch/liblumora_engine.a" | grep -q ' \.debug_'; then
    fail "the library in liblumora-dev still carries debugging information"
fi
say "liblumora-dev holds the library, ${#dev_expected[@]} files besides the reference's" \
    "$(find "$dev_root/$dev_doc/html" -type f | wc -l), and nothing else"

build_lantern_with_cmake "$dev_usr" "$work/lantern-cmake"
say "built examples/lantern with CMake against the unpacked liblumora-dev"
build_lantern_with_make "$dev_usr/lib/$multiarch/pkgconfig" "$work/lantern-make"
say "built examples/lantern with make and pkg-config against the unpacked liblumora-dev"

# 5. A display: the one there is, or a virtual one.
start_display

# 6. Start the unpacked launcher from another folder, with an empty home and no sound device.
mkdir "$work/home" "$work/elsewhere"
state="$work/home/.local/state/lumora"
(cd "$work/elsewhere" &&
    exec env -u XDG_STATE_HOME HOME="$work/home" ALSOFT_DRIVERS=null "$usr/games/lumora") \
    >"$check_output" 2>&1 &
program_pid=$!
say "started $usr/games/lumora from $work/elsewhere with HOME=$work/home"

window="$(wait_for_window Lumora)"
say "window $window titled Lumora is visible"
for _ in $(seq 100); do
    [ -f "$state/lumora.log" ] && break
    sleep 0.1
done
[ -f "$state/lumora.log" ] || fail "no log $state/lumora.log"
sleep 2
kill -0 "$program_pid" 2>/dev/null || fail "the game ended on its own within 2 s of starting"
say "the game is running after 2 s, its log is $state/lumora.log"
lit="$(window_pixels "$window" | tail -n +2 | { grep -cv '000000$' || true; })"
((lit > 1024 * 768 / 100)) || fail "the window is (nearly) black: $lit lit pixels, no title screen"
say "the window shows the title screen: $lit lit pixels"

# 7. Quit with Q: the launcher's process (the game itself, through exec) must end with status 0.
press_key q
wait_for_exit Q
say "the game quit on Q with status 0"

# 8. The log: in the per-user folder, complete, and nowhere else.
grep -qx 'GameManager: run ended' "$state/lumora.log" ||
    fail "the log $state/lumora.log has no line 'GameManager: run ended'"
if grep -q 'Cannot load the font' "$state/lumora.log"; then
    fail "the game could not load its font through the link: $(grep 'Cannot load' "$state/lumora.log")"
fi
[ ! -e "$work/elsewhere/lumora.log" ] || fail "the game wrote its log into the folder it started in"
[ ! -e "$data/lumora.log" ] || fail "the game wrote its log into the data folder"
say "the log is in the per-user folder and ends its run: 'GameManager: run ended'"

# 9. The recording of the run, kept beside the log, which the replayer plays again exactly, headless
# and with no display, from the folder the user is in.
[ "$(tail -n 1 "$state/lumora.play" 2>/dev/null)" != "" ] ||
    fail "no recording of the run in $state/lumora.play"
tail -n 1 "$state/lumora.play" | grep -q ' end$' ||
    fail "the recording $state/lumora.play does not end with the run's end"
replayed="$( (cd "$work/elsewhere" && env -u DISPLAY -u XDG_STATE_HOME HOME="$work/home" \
    "$usr/games/lumora-replay" --headless "$state/lumora.play") 2>&1)" ||
    fail "the replayer did not replay the run's recording: $replayed"
say "the run's recording replays as it was: $replayed"
cmp -s "$state/lumora.log" "$state/replay/lumora.log" ||
    fail "the replay's log $state/replay/lumora.log differs from the run's log"
say "the replay's log, in $state/replay/, is the run's, line for line"
say "passed: $(basename "$deb") $(basename "$dev_deb")"
