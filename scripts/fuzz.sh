#!/usr/bin/env bash
# Fuzzes the sprite loader and the reader of recorded plays, each for a bounded time: installs what
# is missing, builds the libFuzzer targets of fuzz/ with clang into build/fuzz, and runs each over
# a copy of its seed corpus, fuzz/corpus/sprite and fuzz/corpus/recording (the repository's copies
# stay as they are). Fails on any crash, sanitizer report, leak, timeout or running out of memory;
# the failing input is then left in build/fuzz/findings/. libFuzzer's output goes to a file in
# /tmp (or $TMPDIR), named at the start.
#   ./scripts/fuzz.sh [seconds]     (each; default 60)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [seconds]" >&2
    exit 2
fi

# The project's packages and the fuzzer's own: clang and its runtime libraries (libFuzzer).
"$root/scripts/setup.sh" clang libclang-rt-14-dev

build="$root/build/fuzz"
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)"

export ALSOFT_DRIVERS=null  # the resource manager opens the sound device: no sound card needed

# Runs one fuzz target over a fresh copy of its seed corpus (the fuzzer adds what it finds to its
# working corpus); fails on any finding, leaving the input in build/fuzz/findings/NAME/.
fuzz() {
    local name="$1" what="$2"
    local corpus="$build/corpus/$name" findings="$build/findings/$name"
    rm -rf "$corpus" "$findings"
    mkdir -p "$corpus" "$findings"
    cp "$root/fuzz/corpus/$name/"* "$corpus/"
    local log
    log="$(mktemp "${TMPDIR:-/tmp}/lumora-fuzz-XXXXXX.log")"  # libFuzzer's output, kept
    echo "fuzz: fuzzing $what for $seconds s (output in $log)"
    local status=0
    "$build/lumora_${name}_fuzzer" "$corpus" -artifact_prefix="$findings/" \
        -max_total_time="$seconds" -malloc_limit_mb=64 -rss_limit_mb=2048 -timeout=2 \
        -print_final_stats=1 >"$log" 2>&1 || status=$?
    local executions
    executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    if [ "$status" -ne 0 ] || [ -n "$(ls -A "$findings")" ]; then
        tail -n 40 "$log" >&2
        echo "fuzz: FAILED (status $status) after ${executions:-unknown} executions;" \
            "the input: $findings/$(ls "$findings" | head -n 1); the output: $log" >&2
        exit 1
    fi
    echo "fuzz: no findings in ${executions:-unknown} executions of $what"
}

fuzz sprite "the sprite loader"
fuzz recording "the reader of recorded plays"
