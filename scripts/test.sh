#!/usr/bin/env bash
# Sets up the machine, builds everything and runs all tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh "$@"
build=${BUILD_DIR:-build}
rm -f "$build/stats-report.txt"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
# The frame statistics of the drawn run through every scene (a report, not a check of times),
# named by the build they come from: a debug or sanitizer build's figures say nothing of speed.
if [ -f "$build/stats-report.txt" ]; then
  echo "stats-report: the ${BUILD_TYPE:-RelWithDebInfo} build${*:+ ($*)}"
  cat "$build/stats-report.txt"
fi
