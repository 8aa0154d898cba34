#!/usr/bin/env bash
# Runs the game headless on one script in a fresh data folder and checks its
# exit code and, optionally, that its output contains a text.
#   run-script.sh VELMORA EXPECTED_CODE SCRIPT [TEXT] [-- extra velmora arguments]
set -u
velmora=$1 expected=$2 script=$3
shift 3
text=""
if [ $# -gt 0 ] && [ "$1" != "--" ]; then text=$1; shift; fi
[ "${1:-}" = "--" ] && shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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
exit 0
