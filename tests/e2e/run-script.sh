#!/usr/bin/env bash
# Runs the game headless on one script in a fresh data folder and checks its
# exit code and, optionally, that its output contains a text.
#   run-script.sh VELMORA EXPECTED_CODE SCRIPT [TEXT] [-- extra velmora arguments]
# Environment: E2E_SEED_DIR, when set, is copied into the data folder before
# the run (a save to start from); with E2E_SEED_KEPT=1 every seeded file must
# still be there, byte for byte, after the run.
set -u
velmora=$1 expected=$2 script=$3
shift 3
text=""
if [ $# -gt 0 ] && [ "$1" != "--" ]; then text=$1; shift; fi
[ "${1:-}" = "--" ] && shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -n "${E2E_SEED_DIR:-}" ]; then
  mkdir -p "$work/data" && cp -R "$E2E_SEED_DIR"/. "$work/data"/ || { echo "run-script: cannot seed from $E2E_SEED_DIR"; exit 1; }
fi
"$velmora" --headless --data-dir "$work/data" --screenshots "$work/shots" --script "$script" "$@" >"$work/out" 2>&1
code=$?
cat "$work/out"
if [ "$code" -ne "$expected" ]; then
  echo "run-script: exit code $code, expected $expected"
  exit 1
fi
if [ -n "$text" ] && ! grep -qF -- "$text" "$work/out"; then
  echo "run-script: output lacks \"$text\""
  exit 1
fi
if [ "${E2E_SEED_KEPT:-0}" = 1 ]; then
  (cd "$E2E_SEED_DIR" && find . -type f) | while read -r f; do
    cmp -s "$E2E_SEED_DIR/$f" "$work/data/$f" || { echo "run-script: seeded file $f changed or gone"; exit 1; }
  done || exit 1
fi
exit 0
