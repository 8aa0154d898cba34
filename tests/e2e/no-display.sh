#!/usr/bin/env bash
# The window build with a display variable set but no display answering: the
# program must refuse at once, say why and how to run without a display, and
# exit non-zero (it used to fall back to an off-screen driver and run for ever).
#   no-display.sh VELMORA
set -u
velmora=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY=:4242 \
  timeout 60 "$velmora" >"$out" 2>&1
code=$?
cat "$out"
if [ "$code" -eq 124 ]; then echo "no-display: still running after 60 s"; exit 1; fi
if [ "$code" -eq 0 ]; then echo "no-display: exit code 0"; exit 1; fi
grep -qF -- "--headless" "$out" || { echo "no-display: the message does not name --headless"; exit 1; }
exit 0
