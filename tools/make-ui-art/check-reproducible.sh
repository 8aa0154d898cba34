#!/usr/bin/env bash
# Checks that the UI art tools rewrite the committed files byte for byte:
# regenerates a copy of assets/ twice and compares both runs with the original.
#   bash tools/make-ui-art/check-reproducible.sh
# Exits 77 (skipped) where the drawing libraries are not installed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if ! "${PYTHON:-/usr/bin/python3}" -c "import cairo, fontTools" 2>/dev/null; then
  echo "check-reproducible: pycairo or fontTools missing (scripts/setup.sh --content-tools); skipped"
  exit 77
fi
assets="$here/../../assets"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for run in first second; do
  cp -a "$assets" "$work/$run"
  bash "$here/make-all.sh" "$work/$run" >/dev/null
  if ! diff -rq "$assets" "$work/$run"; then
    echo "check-reproducible: the $run run differs from the committed assets (above)" >&2
    exit 1
  fi
done
echo "check-reproducible: two runs rewrote identical files"
