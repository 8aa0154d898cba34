#!/usr/bin/env bash
# Renders every piece of tools/make-sounds/compose-music.py into a temporary
# folder and compares it with the file under assets/: the same bytes, or else
# (another CPU's maths library may round a sine differently in the last bit)
# the same decoded sound, sample for sample within a correlation of 0.999.
# Skips (77) where the composer's tools are missing: numpy (for $PYTHON,
# default the system's python3), oggenc, oggdec.
set -euo pipefail
root=$1
python=${PYTHON:-/usr/bin/python3}
if ! "$python" -c 'import numpy' 2>/dev/null || ! command -v oggenc >/dev/null || ! command -v oggdec >/dev/null; then
    echo "music-reproducible: skipped, numpy, oggenc or oggdec missing (bash scripts/setup.sh)"
    exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$python" "$root/tools/make-sounds/compose-music.py" --out "$out/Music" --ambience-out "$out/Ambience" >/dev/null
same_sound() {
    oggdec -Q -R -o "$out/a.raw" "$1" && oggdec -Q -R -o "$out/b.raw" "$2" &&
        "$python" - "$out/a.raw" "$out/b.raw" <<'PY'
import sys
import numpy as np
a, b = (np.fromfile(p, dtype="<i2").astype(float) for p in sys.argv[1:3])
if len(a) != len(b):
    sys.exit("lengths %d and %d samples" % (len(a), len(b)))
corr = np.dot(a, b) / np.sqrt(np.dot(a, a) * np.dot(b, b))
print("music-reproducible: bytes differ, decoded correlation %.6f" % corr)
sys.exit(0 if corr > 0.999 else 1)
PY
}

status=0
for made in "$out"/Music/*.ogg "$out"/Ambience/*.ogg; do
    kind=$(basename "$(dirname "$made")")
    case $kind in
        Music) committed="$root/assets/AutoBundles/Audio/Music/$(basename "$made")" ;;
        Ambience) committed="$root/assets/AutoBundles/Audio/Sound/Ambience/$(basename "$made")" ;;
    esac
    cmp -s "$made" "$committed" && continue
    if [ ! -f "$committed" ] || ! same_sound "$made" "$committed"; then
        echo "music-reproducible: $committed differs from what compose-music.py writes (rerun it and commit)"
        status=1
    fi
done
[ $status -eq 0 ] && echo "music-reproducible: $(ls "$out"/Music "$out"/Ambience | grep -c ogg) files identical"
exit $status
