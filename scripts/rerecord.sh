#!/usr/bin/env bash
# Records again the plays given: recordings, or a player's keys alone written by hand in the
# recording format. Each is replayed headless from its keys alone (its checks and end left out),
# with the random numbers its comments name ("# rand: 1 0 0" gives the tests' scripted rand() those
# numbers; without one, the game's own), and written back as a whole recording with the checks of
# this build, its comment lines kept. For plays whose pictures or log the game was meant to change;
# the tests then check the new ones. A player's keys must reach the pass in which the game ends
# (Q held to there), where the recording then ends.
#   ./scripts/rerecord.sh tests/recordings/*.play
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" default lumora-replay lumora_scripted_rand >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for play in "$@"; do
    grep -vE '^[0-9]+ (check|end)( |$)' "$play" >"$work/keys.play"
    settings=(LD_PRELOAD=)
    rand="$(sed -n 's/^# rand: *//p' "$play" | head -n 1)"
    if [ -n "$rand" ]; then
        printf '%s\n' $rand >"$work/rand.txt"
        settings=(LD_PRELOAD="$root/build/default/tests/liblumora_scripted_rand.so"
            LUMORA_RAND_FILE="$work/rand.txt")
    fi
    rm -f "$work/whole.play"
    (cd "$root" && env "${settings[@]}" LUMORA_RECORD="$work/whole.play" \
        ./build/default/lumora-replay --headless --log "$work/lumora.log" "$work/keys.play") >/dev/null
    { grep '^#' "$play" || true; cat "$work/whole.play"; } >"$work/recorded.play"
    mv "$work/recorded.play" "$play"
    echo "rerecord: $play: $(grep -c ' check ' "$play") checks, its end: $(tail -n 1 "$play")"
done
