#!/usr/bin/env bash
# Draws every editor's reference image again (tests/editors/references), after
# an intended change to what a window draws: review the new images with git
# diff before committing them.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset ci >/dev/null
cmake --build --preset ci --target editor_tests
VELMORA_RECORD_EDITOR_REFERENCES=1 build/ci/tests/editors/editor_tests --gtest_filter='EveryProduct/EditorReference.*'
