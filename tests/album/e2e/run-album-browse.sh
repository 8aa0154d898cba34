#!/usr/bin/env bash
# The album end to end: a data folder seeded with two album pictures, the
# game run headless over it, then the folder checked: the exported picture
# is in the gallery byte for byte, the deleted one is gone, the cover kept.
#   run-album-browse.sh VELMORA ALBUM_SEED SCRIPT
set -u
velmora=$1 seed=$2 script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
fail() { cat "$work/out" 2>/dev/null; echo "album-browse: $*"; exit 1; }

"$seed" "$data" >"$work/seed.out" 2>&1 || { cat "$work/seed.out"; echo "album-browse: seeding failed"; exit 1; }
"$velmora" --headless --data-dir "$data" --screenshots "$work/shots" --set album.openOnLobby=1 \
  --script "$script" >"$work/out" 2>&1 || fail "the run failed"
cat "$work/out"
gallery="$data/Gallery/DCIM/Zorv"
[ -d "$gallery" ] || fail "no gallery folder $gallery"
count=$(find "$gallery" -type f | wc -l)
[ "$count" -eq 1 ] || fail "$count files in the gallery, expected 1"
exported=$(find "$gallery" -type f -name '0_cover_*.PNG')
[ -n "$exported" ] || fail "the gallery file is not named 0_cover_<ticks>.PNG"
cmp -s "$exported" "$data/CreatePicture/0_cover.PNG" || fail "the gallery file differs from the album picture"
[ ! -e "$data/CreatePicture/0_first.PNG" ] || fail "the deleted picture is still there"
[ -s "$work/shots/album-after-delete.png" ] || fail "no screenshot"
echo "album-browse: ok"
