#!/usr/bin/env bash
# Regenerates the pictures under docs/: every test that makes a picture of
# what it checks writes it into docs/ when VELMORA_WRITE_DOCS=1 (see
# tests/support/DocsPictures.h), and the save recovery panel comes from the
# end-to-end run that shows it. Builds first (BUILD_DIR, default build).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh "$@"
build=${BUILD_DIR:-build}
VELMORA_WRITE_DOCS=1 ctest --test-dir "$build" -E '^e2e_' -j "$(nproc)" --output-on-failure

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
cp -R tests/e2e/fixtures/unreadable-save/. "$work/data"/
"$build/velmora" --headless --data-dir "$work/data" --screenshots "$work/shots" \
  --script tests/e2e/scripts/recovery-restart.script >"$work/out" 2>&1 || { cat "$work/out"; exit 1; }
cp "$work/shots/recovery-gate.png" docs/recovery-gate.png
# One picture of each panel kind, taken while the whole game is played.
python3 tests/e2e/playthrough/playthrough.py "$build/velmora" "$build/tools/velmora-save/velmora-save" --docs docs
echo "make-docs-pictures: docs/ is up to date ($(ls docs/*.png | wc -l) pictures)"
