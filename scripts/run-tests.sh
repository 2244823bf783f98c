#!/usr/bin/env bash
# Builds everything (plug-ins, tests, benchmarks) in one optimised tree whose
# own code runs under AddressSanitizer and UBSan (JUCE is compiled once beside
# it, uninstrumented), and runs every test there.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh

jobs=$(nproc)

cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"
