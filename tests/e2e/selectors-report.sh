#!/usr/bin/env bash
# Runs a failing selector script with --report and --dump-json on the
# recovery gate and checks both files.
#   selectors-report.sh VELMORA FIXTURE_DIR SCRIPT
set -u
velmora=$1 fixture=$2 script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" && cp -R "$fixture"/. "$work/data"/
"$velmora" --headless --data-dir "$work/data" --screenshots "$work/shots" --script "$script" \
  --report "$work/report.json" --dump-json "$work/tree.json" >"$work/out" 2>&1
code=$?
cat "$work/out"
[ "$code" -eq 1 ] || { echo "selectors-report: exit code $code, expected 1"; exit 1; }
python3 - "$work/report.json" "$work/tree.json" "$work/shots" <<'PY'
import json, os, sys
report = json.load(open(sys.argv[1], encoding="utf-8"))
tree = json.load(open(sys.argv[2], encoding="utf-8"))
def fail(why):
    print("selectors-report:", why); sys.exit(1)
if report["result"] != "failed" or report["exitCode"] != 1: fail("report result %r" % report["result"])
steps = report["steps"]
if [s["result"] for s in steps] != ["ok", "ok", "failed"]: fail("step results %r" % [s["result"] for s in steps])
if steps[0]["virtualSeconds"] <= 0 or steps[0]["realMilliseconds"] < 0: fail("step times missing")
shot = steps[1]["screenshots"]
if len(shot) != 1 or not os.path.getsize(shot[0]): fail("screenshot not listed or empty: %r" % shot)
last = steps[2]
if "2 active objects match **/Title" not in last.get("failure", ""): fail("failure %r" % last.get("failure"))
if "LocalSaveRecovery/Title" not in last["failure"] or "LoadingCanvas" not in last["failure"]: fail("candidates not listed")
if "ResetLabel" not in last.get("region", ""): fail("region dump lacks the gate: %r" % last.get("region", "")[:200])
names = []
def walk(o):
    names.append(o["name"])
    for c in o["children"]: walk(c)
for scene in tree["scenes"]:
    for root in scene["roots"]: walk(root)
if "LocalSaveRecovery" not in names or "ResetLabel" not in names: fail("tree lacks the gate")
print("selectors-report: report and tree hold what the run did")
PY
