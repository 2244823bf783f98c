#!/usr/bin/env bash
# Installs the dependencies, builds every plug-in (Release) and copies them
# into the user's plug-in folders: VST3 bundles to ~/.vst3, Linux VST (VST2)
# libraries to ~/.vst.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh

cmake --preset release -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build --preset release

mkdir -p "$HOME/.vst3" "$HOME/.vst"

shopt -s nullglob
for bundle in build/release/plugins/*/*_artefacts/Release/VST3/*.vst3; do
    rm -rf "$HOME/.vst3/$(basename "$bundle")"
    cp -R "$bundle" "$HOME/.vst3/"
    echo "Installed $HOME/.vst3/$(basename "$bundle")"
done

for library in build/release/plugins/*/*_artefacts/Release/VST/*.so; do
    cp "$library" "$HOME/.vst/"
    echo "Installed $HOME/.vst/$(basename "$library")"
done
