#!/usr/bin/env bash
# Builds everything (plug-ins, tests, benchmarks) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh

jobs=$(nproc)
cmake --preset release -DVELMORA_BUILD_TESTS=ON -DVELMORA_BUILD_BENCHMARKS=ON >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
