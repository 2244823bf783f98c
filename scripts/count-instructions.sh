#!/usr/bin/env bash
# Counts the instructions per stereo frame of every product's processBlock
# beside its hand-written limit (bench/limits), under callgrind, in the release
# build (no -march): 48 kHz, seeded stereo noise, 100 blocks after 3 warm-up
# blocks, blocks of 512 and 64 samples, float and double. Instructions do not
# depend on what else the machine runs, so the figures hold on a loaded one.
#
# scripts/count-instructions.sh [part of a row's name]   prints a Markdown table
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh
# The benchmarks on, whatever an earlier build-and-install left in the cache.
cmake --preset release -DVELMORA_BUILD_BENCHMARKS=ON >/dev/null
cmake --build --preset release --target instruction_counts >/dev/null

dumps=$(mktemp -d)
trap 'rm -rf "$dumps"' EXIT

# Collection is off but for the toggles around each block call; every run of
# 100 blocks is dumped under its name.
if ! valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$dumps/counts" \
        build/release/bench/instruction_counts "${1:-}" >"$dumps/log" 2>&1; then
    cat "$dumps/log" >&2
    exit 1
fi

# The dumps in the order of the run: counts.1, counts.2, ...
n=1
while [ -f "$dumps/counts.$n" ]; do
    awk '/^desc: Trigger: Client Request: / { sub (/^desc: Trigger: Client Request: /, ""); name = $0 }
         /^summary: / { print name "|" $2 }' "$dumps/counts.$n"
    n=$((n + 1))
done | awk -F '|' -v counted=100 '
    # name|precision|block|product or limit|instructions
    {
        key = $1 "|" $2 " " $3
        perFrame[key, $4] = $5 / (counted * $3)
        if (!($1 in seen)) { seen[$1] = 1; order[++rows] = $1 }
    }
    END {
        print "| product | float 512 | float 64 | double 512 | double 64 |"
        print "|---|---|---|---|---|"
        split ("float 512|float 64|double 512|double 64", columns, "|")
        for (r = 1; r <= rows; ++r) {
            line = "| " order[r] " |"
            for (c = 1; c <= 4; ++c) {
                key = order[r] "|" columns[c]
                if ((key, "product") in perFrame)
                    line = line sprintf (" %.1f / %.1f (%.2fx) |", perFrame[key, "product"], perFrame[key, "limit"],
                                         perFrame[key, "product"] / perFrame[key, "limit"])
                else
                    line = line " - |"
            }
            print line
        }
        print ""
        print "Instructions per stereo frame: product / hand-written limit (ratio)."
    }'
