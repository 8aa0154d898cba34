#!/usr/bin/env bash
# Skips (77) where $PYTHON (default the system's python3) lacks pycairo or
# fontTools (bash scripts/setup.sh).
set -euo pipefail
root=$1
python=${PYTHON:-/usr/bin/python3}
if ! "$python" -c 'import cairo, fontTools' 2>/dev/null; then
    echo "check-contact-sheet: skipped, no pycairo and fontTools for $python"
    exit 77
fi
exec "$python" "$root/tools/make-art/make_contact_sheet.py" --levels --check "$root/docs/levels-contact-sheet.png"
