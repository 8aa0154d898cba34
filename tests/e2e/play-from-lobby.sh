#!/usr/bin/env bash
# A level played from the lobby: a save seeded at that level (the lobby
# centres it), then the script run by run-script.sh over a copy of it.
#   play-from-lobby.sh VELMORA LEVEL_SEED LEVEL SCRIPT TEXT
set -u
velmora=$1 seed=$2 level=$3 script=$4 text=$5
seeded=$(mktemp -d)
trap 'rm -rf "$seeded"' EXIT
"$seed" "$seeded" "$level" || { echo "play-from-lobby: seeding failed"; exit 1; }
E2E_SEED_DIR=$seeded "$(dirname "$0")/run-script.sh" "$velmora" 0 "$script" "$text"
