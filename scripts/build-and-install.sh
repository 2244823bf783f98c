#!/usr/bin/env bash
# Installs the dependencies, builds every plug-in (Release) and installs them
# into the user's plug-in folders: VST3 bundles to ~/.vst3, Linux VST (VST2)
# libraries to ~/.vst.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh

cmake --preset release -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build --preset release
cmake --install build/release --prefix "$HOME" --component plugins
