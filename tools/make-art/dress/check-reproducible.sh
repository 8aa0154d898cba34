#!/usr/bin/env bash
# Checks that the dress tool rewrites the committed files byte for byte: runs
# it over a copy of assets/ and compares the copy with the original.
#   bash tools/make-art/dress/check-reproducible.sh
# Exits 77 (skipped) where pycairo is not installed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
py="${PYTHON:-/usr/bin/python3}"
if ! "$py" -c "import cairo" 2>/dev/null; then
  echo "check-reproducible: pycairo missing (scripts/setup.sh --content-tools); skipped"
  exit 77
fi
assets="$here/../../../assets"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -a "$assets" "$work/assets"
"$py" "$here/make_dress.py" "$work/assets" >/dev/null
if ! diff -rq "$assets" "$work/assets"; then
  echo "check-reproducible: make_dress.py wrote other files than the committed ones (above)" >&2
  exit 1
fi
echo "check-reproducible: the dress content is what make_dress.py writes"
