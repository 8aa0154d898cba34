#!/usr/bin/env bash
# Regenerates every picture and prefab of the UI art tools (tools/make-ui-art,
# tools/startup-art) under an assets folder (default: the repository's).
#   bash tools/make-ui-art/make-all.sh [assets-folder]
# The tools draw with pycairo and read the font with fontTools, both installed
# for the system python (scripts/setup.sh --content-tools); PYTHON overrides it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
assets="$(cd "${1:-$here/../../assets}" && pwd)"
py="${PYTHON:-/usr/bin/python3}"
ui="$assets/AutoBundles/Pictures/UI"
run() { "$py" "$@" >/dev/null; }
run "$here/make_ui_art.py" "$ui/Popup"
run "$here/make_effect_art.py" "$ui/Effect"
run "$here/make_level_art.py" "$ui/Level"
run "$here/make_lobby_art.py" "$ui/Lobby"
run "$here/make_title_art.py" "$ui/Lobby/Title"
run "$here/make_puzzle_art.py" "$ui/Puzzle"
run "$here/make_economy_art.py" "$assets"
run "$here/../startup-art/make_startup_art.py" "$assets"
for writer in make_popup_prefabs make_effect_prefabs make_lobby_scene make_level_scenes make_puzzle_prefab make_gameplay_panels make_dress_panel; do
  run "$here/$writer.py" "$assets"
done
echo "make-all: regenerated the UI pictures and prefabs under $assets"
