#!/usr/bin/env bash
# Renders the editors headless into docs/ (the pictures in the README).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release >/dev/null
cmake --build --preset release --target render_editor
build/release/tests/tools/render_editor docs
