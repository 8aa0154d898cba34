#!/usr/bin/env bash
# A first start in an empty data folder writes the save with its defaults; a
# second start over the same folder leaves the save files as they were.
#   first-start.sh VELMORA VELMORA_SAVE SCRIPT
set -u
velmora=$1 velmora_save=$2 script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"

run() {
  if ! "$velmora" --headless --data-dir "$data" --script "$script" >"$work/out" 2>&1; then
    cat "$work/out"
    echo "first-start: the run failed"
    exit 1
  fi
}

run
grep -q "LOCAL_SAVE_CREATED" "$work/out" || { cat "$work/out"; echo "first-start: no save was created"; exit 1; }
"$velmora_save" dump "$data/SaveData.local-v1.es3" >"$work/first.json" || { echo "first-start: dump failed"; exit 1; }
for key in CurLevel DailySign_FirstDay DailySign_SignDay Strength IQ BGMVolume AllAlbumData; do
  grep -q "\"$key\"" "$work/first.json" || { cat "$work/first.json"; echo "first-start: key $key missing"; exit 1; }
done
grep -A2 '"Strength"' "$work/first.json" | grep -q '"value": 100' || { cat "$work/first.json"; echo "first-start: Strength is not 100"; exit 1; }
before=$(cd "$data" && sha256sum SaveData.local-v1.es3* | sort)

run
after=$(cd "$data" && sha256sum SaveData.local-v1.es3* | sort)
if [ "$before" != "$after" ]; then
  echo "first-start: the second start changed the save files"
  echo "before: $before"
  echo "after:  $after"
  exit 1
fi
echo "first-start: defaults written once, second start changed nothing"
