#!/usr/bin/env bash
# Sets up the machine, builds the game and runs it: in a window when a display
# exists, otherwise the scripted headless demo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/velmora "$@"
else
  mkdir -p build/demo
  exec build/velmora --headless --data-dir build/demo/data --screenshots build/demo/shots \
    --script demo/demo.script "$@"
fi
