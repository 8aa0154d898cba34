#!/usr/bin/env bash
# Speaks every voiced line of the level records into a copy of the records
# with tools/make-sounds/make-voices.py and compares the clips with the
# committed ones: the same files, byte for byte, and no committed clip that
# no line names. Skips (77) where espeak-ng or sox is missing.
set -euo pipefail
root=$1
if ! command -v espeak-ng >/dev/null || ! command -v sox >/dev/null; then
    echo "voices-reproducible: skipped, espeak-ng or sox missing (bash scripts/setup.sh --content-tools)"
    exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir -p "$out/AutoBundles"
cp -R "$root/assets/AutoBundles/Config" "$root/assets/AutoBundles/ConfigQzTest" "$out/AutoBundles/"
python3 "$root/tools/make-sounds/make-voices.py" "$out" >/dev/null
made=$(cd "$out/AutoBundles/Audio/Voice" && find . -name '*.ogg' | sort)
committed=$(cd "$root/assets/AutoBundles/Audio/Voice" && find . -name '*.ogg' | sort)
status=0
if [ "$made" != "$committed" ]; then
    echo "voices-reproducible: the clips under assets/AutoBundles/Audio/Voice are not the ones the records name:"
    diff <(echo "$committed") <(echo "$made") || true
    status=1
fi
for clip in $made; do
    if [ -f "$root/assets/AutoBundles/Audio/Voice/$clip" ] &&
        ! cmp -s "$out/AutoBundles/Audio/Voice/$clip" "$root/assets/AutoBundles/Audio/Voice/$clip"; then
        echo "voices-reproducible: $clip differs from what make-voices.py speaks (rerun it and commit)"
        status=1
    fi
done
[ $status -eq 0 ] && echo "voices-reproducible: $(echo "$made" | wc -l) clips identical"
exit $status
