#!/usr/bin/env bash
# Sets up the machine, builds everything and runs all tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh "$@"
build=${BUILD_DIR:-build}
rm -f "$build/stats-report.txt"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
# The frame statistics of the drawn run through every scene (a report, not a check of times).
if [ -f "$build/stats-report.txt" ]; then cat "$build/stats-report.txt"; fi
