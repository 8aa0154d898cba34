#!/usr/bin/env bash
# The same script over the desktop stand-in of the store gate and over the
# JNI bridge (our Java classes and the Android stand-ins in a JVM) must give
# the same gate lines.
#   jni-same-lines.sh VELMORA VELMORA_JNI CLASSES SCRIPT
set -u
velmora=$1 velmora_jni=$2 classes=$3 script=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for mode in allowed:1 stopped:2; do
  desktop=${mode%%:*} answer=${mode##*:}
  "$velmora" --headless --data-dir "$work/d-$desktop" --script "$script" --set platform.storeGate=$desktop \
    >"$work/desktop.out" 2>&1
  "$velmora_jni" --headless --data-dir "$work/j-$desktop" --script "$script" --set platform.javaBridge=jni \
    --set platform.javaClassPath="$classes" --set platform.javaBootClass=test.Store \
    --set platform.javaOptions=-Dteststore.answer=$answer >"$work/jni.out" 2>&1
  grep -o 'ZORV_QNTA.*' "$work/desktop.out" >"$work/desktop.lines"
  grep -o 'ZORV_QNTA.*' "$work/jni.out" >"$work/jni.lines"
  grep -q 'JAVA_BRIDGE jni' "$work/jni.out" || { echo "jni-same-lines: the JNI run did not use the JNI bridge"; cat "$work/jni.out"; status=1; }
  if ! [ -s "$work/desktop.lines" ] || ! cmp -s "$work/desktop.lines" "$work/jni.lines"; then
    echo "jni-same-lines: $desktop: the gate lines differ"; echo "desktop:"; cat "$work/desktop.lines"; echo "jni:"; cat "$work/jni.lines"
    status=1
  else
    echo "jni-same-lines: $desktop: $(tr '\n' ' ' <"$work/desktop.lines")"
  fi
done
exit $status
