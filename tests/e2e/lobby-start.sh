#!/usr/bin/env bash
# Starts the first level from the lobby of a fresh game and checks the save:
# 20 of the 100 Strength spent.
#   lobby-start.sh VELMORA VELMORA_SAVE SCRIPT
set -u
velmora=$1 velmora_save=$2 script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
if ! "$velmora" --headless --data-dir "$data" --script "$script" >"$work/out" 2>&1; then
  cat "$work/out"
  echo "lobby-start: the run failed"
  exit 1
fi
"$velmora_save" dump "$data/SaveData.local-v1.es3" >"$work/save.json" || { echo "lobby-start: dump failed"; exit 1; }
grep -A2 '"Strength"' "$work/save.json" | grep -q '"value": 80' || { cat "$work/save.json"; echo "lobby-start: Strength is not 80"; exit 1; }
echo "lobby-start: the first level started, 20 Strength spent"
