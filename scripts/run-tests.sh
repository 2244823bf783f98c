#!/usr/bin/env bash
# Builds everything (plug-ins, tests, benchmarks) and runs every test; then
# builds the plug-ins and the tests that host them again with
# AddressSanitizer and runs those (labels "host" and "editors"; the other
# suites are not built there): editors opened and closed inside a loaded
# plug-in are where a dangling pointer would show.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh

jobs=$(nproc)

cmake --preset asan -DVELMORA_BUILD_TESTS=ON >/dev/null
cmake --build --preset asan -j "$jobs" --target vst3_host_tests editor_tests
ctest --preset asan -j "$jobs" -L "^(host|editors)$"

cmake --preset release -DVELMORA_BUILD_TESTS=ON -DVELMORA_BUILD_BENCHMARKS=ON >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
