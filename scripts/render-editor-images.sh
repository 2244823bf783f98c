#!/usr/bin/env bash
# Renders the editors headless into docs/ (the pictures in the README), in the
# fixed state of the editors' reference images, from the same tree.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset ci >/dev/null
cmake --build --preset ci --target render_editor
build/ci/tests/tools/render_editor docs
