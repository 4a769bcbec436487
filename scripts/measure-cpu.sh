#!/usr/bin/env bash
# Measures how much of a core the game takes, from its own CPU time (/proc/PID/stat, user and
# system time of all its threads) over a minute each: on the idle title, walking the overworld
# (the hero walks in a square, the view following him down and up), and standing in a battle
# (met at once through the tests' scripted rand()). The game runs under a virtual display of its
# own, with the audio library's silent output. Prints a table.
#   ./scripts/measure-cpu.sh [seconds]      (each; default 60)
#   LUMORA_PROGRAM=<program> picks another build of the game.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
program="${LUMORA_PROGRAM:-$root/build/default/lumora}"
rand_library="$root/build/default/tests/liblumora_scripted_rand.so"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" default lumora lumora_scripted_rand >/dev/null

check_name="measure-cpu"
unset DISPLAY  # a virtual display of its own
# shellcheck source=scripts/lib/check.sh
source "$root/scripts/lib/check.sh"
start_display
cp -r "$root/sprites" "$root/sounds" "$root/lm-font.ttf" "$work/"

# CPU seconds (user and system, all threads) the process has used so far.
cpu_seconds() {
    awk -v ticks="$(getconf CLK_TCK)" '{ print ($14 + $15) / ticks }' "/proc/$1/stat"
}

# Starts the game with rand() scripted by the numbers given; waits for its window.
start_game() {
    printf '%s\n' "$@" >"$work/rand.txt"
    (cd "$work" && exec env ALSOFT_DRIVERS=null LD_PRELOAD="$rand_library" \
        LUMORA_RAND_FILE="$work/rand.txt" "$program") >/dev/null 2>&1 &
    program_pid=$!
    xdotool windowfocus --sync "$(wait_for_window Lumora)"
    sleep 2
}

stop_game() {
    press_key q
    wait "$program_pid" || true
    program_pid=""
}

# The share of a core the game used over the given seconds, while the command given runs (it
# may press keys), as a percentage.
measure() {
    local before after started elapsed
    before="$(cpu_seconds "$program_pid")"
    started="$(date +%s.%N)"
    "$@"
    after="$(cpu_seconds "$program_pid")"
    elapsed="$(echo "$(date +%s.%N) - $started" | bc)"
    echo "scale=1; 100 * ($after - $before) / $elapsed" | bc
}

idle() { sleep "$seconds"; }

# The hero walks a square, again and again: right, down (the view follows), left, up.
walk() {
    local until=$((SECONDS + seconds))
    while ((SECONDS < until)); do
        for key in d s a w; do
            xdotool keydown "$key"
            sleep 1.5
            xdotool keyup "$key"
        done
    done
}

start_game 0
title="$(measure idle)"
stop_game

start_game 0
press_key space
sleep 1
walking="$(measure walk)"
stop_game

start_game 0 0 1 0 0  # the third step meets a goblin
press_key space
sleep 2
battle="$(measure idle)"
stop_game

echo "| what (over $seconds s)   | share of a core |"
echo "|--------------------------|-----------------|"
echo "| the idle title           | $title %        |"
echo "| walking the overworld    | $walking %      |"
echo "| standing in a battle     | $battle %       |"
