#!/usr/bin/env bash
# A headless run that draws every frame writes its frame statistics with
# --stats; the report is checked for its form and printed (the figures are
# for people and CI logs, not asserted as times).
#   stats-report.sh VELMORA SCRIPT
set -u
velmora=$1 script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$velmora" --headless --data-dir "$work/data" --set headless.drawEveryFrame=true --stats "$work/stats.json" \
  --script "$script" >"$work/out" 2>&1 || { cat "$work/out"; echo "stats-report: the run failed"; exit 1; }
python3 - "$work/stats.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
def fail(why):
    print("stats-report:", why); sys.exit(1)
if s["frames"] < 300: fail("only %d frames recorded" % s["frames"])
for phase in ("update", "layout", "mesh", "draw", "total"):
    p = s[phase]
    if not (0 <= p["p50"] <= p["p99"] <= p["max"]): fail("%s percentiles out of order: %r" % (phase, p))
for mark in ("firstFrameDrawn", "firstSceneInteractive"):
    if mark not in s["marks"]: fail("no mark " + mark)
d = s["drawn"]
print("stats-report: frames drawn whole %d (%d over 16 ms), in part %d (%d over 16 ms), not drawn %d (%d over 16 ms)"
      % (d["whole"]["frames"], d["whole"]["over16msAfterFirst"], d["inPart"]["frames"], d["inPart"]["over16msAfterFirst"],
         d["nothing"]["frames"], d["nothing"]["over16msAfterFirst"]))
print("stats-report: %d frames; total p50 %.2f ms, p99 %.2f ms, max %.1f ms; draw p50 %.2f ms; %d frames over 16 ms after the first, %d over 700 ms; first frame drawn at %.0f ms, first scene interactive at %.0f ms"
      % (s["frames"], s["total"]["p50"], s["total"]["p99"], s["total"]["max"], s["draw"]["p50"],
         s["over16msAfterFirst"], s["over700ms"], s["marks"]["firstFrameDrawn"], s["marks"]["firstSceneInteractive"]))
PY
