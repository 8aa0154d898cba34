#!/usr/bin/env bash
# Runs the program headless with the store gate stopped and checks that it
# quit by itself (exit 0, "application quit"), logged the stop and wrote
# nothing into its data folder.
#   run-stopped.sh VELMORA SCRIPT
set -u
velmora=$1 script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
"$velmora" --headless --data-dir "$work/data" --script "$script" --set platform.storeGate=stopped >"$work/out" 2>&1
code=$?
cat "$work/out"
fail() { echo "run-stopped: $1"; exit 1; }
[ "$code" -eq 0 ] || fail "exit code $code, expected 0"
grep -qF "ZORV_QNTA STARTUP_STOPPED" "$work/out" || fail "no ZORV_QNTA STARTUP_STOPPED line"
grep -qiF "quit" "$work/out" || fail "no line saying the application quit"
grep -qF "expect-scene Lobby" "$work/out" && grep -A1 -F "expect-scene Lobby" "$work/out" | grep -q failed && fail "the script went on after the quit"
[ -z "$(ls -A "$work/data")" ] || fail "the data folder is not empty: $(ls -A "$work/data")"
exit 0
