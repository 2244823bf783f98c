#!/usr/bin/env bash
# Installs the Debian packages, then runs three trees in turn:
#   ci    everything built, every test, AddressSanitizer and UBSan on our code;
#   tsan  only the threaded tests (label "threads") and what they need, with
#         JUCE and our code under ThreadSanitizer;
#   fuzz  the state and processing fuzz targets (clang, libFuzzer), a fixed,
#         seeded number of inputs per product.
# Each phase's time is printed at its end.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh

jobs=$(nproc)

phase()
{
    local name=$1 start=$SECONDS
    shift
    echo "== $name"
    "$@"
    echo "== $name: $((SECONDS - start)) s"
}

ci()
{
    cmake --preset ci >/dev/null
    cmake --build --preset ci -j "$jobs"
    ctest --preset ci -j "$jobs"
}

tsan()
{
    cmake --preset tsan >/dev/null
    cmake --build --preset tsan -j "$jobs"
    ctest --preset tsan -j "$jobs"
}

fuzz()
{
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j "$jobs"
    ctest --preset fuzz -j "$jobs"
}

phase ci ci
phase tsan tsan
phase fuzz fuzz
