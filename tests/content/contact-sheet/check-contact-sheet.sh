#!/usr/bin/env bash
# Skips (77) where no python3 has pycairo and fontTools (bash scripts/setup.sh).
set -euo pipefail
root=$1
for candidate in python3 /usr/bin/python3; do
    if command -v "$candidate" >/dev/null && "$candidate" -c 'import cairo, fontTools' 2>/dev/null; then
        exec "$candidate" "$root/tools/make-art/make_contact_sheet.py" --levels --check "$root/docs/levels-contact-sheet.png"
    fi
done
echo "check-contact-sheet: skipped, no python3 with pycairo and fontTools"
exit 77
