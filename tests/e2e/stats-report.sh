#!/usr/bin/env bash
# A headless run that draws every frame writes its frame statistics with
# --stats; the report is checked for its form and printed (the figures are
# for people and CI logs, not asserted as times).
#   stats-report.sh VELMORA SCRIPT
#   stats-report.sh VELMORA --levels N [--keep FILE]
# The second form plays the playthrough's steps for the first N levels, then
# goes back to the lobby and opens the album, so every scene is measured;
# --keep FILE keeps the statistics. With VELMORA_STATS_REPORT set, the
# printed report is also written to that file.
set -u
velmora=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scenes=""
if [ "${2:-}" = "--levels" ]; then
  python3 "$here/playthrough/playthrough.py" --write-script "$work/run.script" --levels "$3" || exit 1
  script=$work/run.script
  scenes="Start Lobby PreGame InGame EndGame"
  [ "${4:-}" = "--keep" ] && keep=${5:-}
else
  script=$2
fi
"$velmora" --headless --data-dir "$work/data" --set headless.drawEveryFrame=true --stats "$work/stats.json" \
  --script "$script" >"$work/out" 2>&1 || { cat "$work/out"; echo "stats-report: the run failed"; exit 1; }
[ -n "${keep:-}" ] && cp "$work/stats.json" "$keep"
python3 - "$work/stats.json" "$scenes" >"$work/report" <<'PY'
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
missing = [name for name in sys.argv[2].split() if name not in s["scenes"]]
if missing: fail("the run never reached " + ", ".join(missing))
d = s["drawn"]
print("stats-report: frames drawn whole %d (%d over 16 ms), in part %d (%d over 16 ms), not drawn %d (%d over 16 ms)"
      % (d["whole"]["frames"], d["whole"]["over16msAfterFirst"], d["inPart"]["frames"], d["inPart"]["over16msAfterFirst"],
         d["nothing"]["frames"], d["nothing"]["over16msAfterFirst"]))
for name, sc in sorted(s["scenes"].items()):
    print("stats-report: scene %-8s %5d frames, %4d over 16 ms, p99 %.2f ms, max %.1f ms"
          % (name, sc["frames"], sc["over16msAfterFirst"], sc["p99"], sc["max"]))
for w in s["worst"][:5]:
    print("stats-report: costly frame %d (%s, drawn %s): update %.1f, layout %.1f, mesh %.1f, draw %.1f, total %.1f ms"
          % (w["frame"], w["scene"], w["drawn"], w["update"], w["layout"], w["mesh"], w["draw"], w["total"]))
print("stats-report: %d frames; total p50 %.2f ms, p99 %.2f ms, max %.1f ms; draw p50 %.2f ms; %d frames over 16 ms after the first, %d over 700 ms; first frame drawn at %.0f ms, first scene interactive at %.0f ms"
      % (s["frames"], s["total"]["p50"], s["total"]["p99"], s["total"]["max"], s["draw"]["p50"],
         s["over16msAfterFirst"], s["over700ms"], s["marks"]["firstFrameDrawn"], s["marks"]["firstSceneInteractive"]))
PY
status=$?
cat "$work/report"
[ -n "${VELMORA_STATS_REPORT:-}" ] && cp "$work/report" "$VELMORA_STATS_REPORT"
exit $status
