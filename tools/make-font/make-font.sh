#!/usr/bin/env bash
# Regenerates assets/AutoBundles/Font/SourceHanSerifCN-SemiBold-7.otf (and its
# OFL.txt) from Debian's Noto Serif CJK SemiBold; run after adding texts whose
# characters the font lacks. Debian's own python3 carries python3-fonttools.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh
exec /usr/bin/python3 tools/make-font/make_font.py --repo . "$@"
