#!/usr/bin/env bash
# Configuring with the Android toolchain and no NDK stops with a clear message.
#   android-toolchain.sh TOOLCHAIN_FILE
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'cmake_minimum_required(VERSION 3.22)\nproject(probe CXX)\n' >"$work/CMakeLists.txt"
env -u ANDROID_NDK_HOME cmake -S "$work" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$1" >"$work/out" 2>&1
code=$?
cat "$work/out"
[ "$code" -ne 0 ] || { echo "android-toolchain: configure succeeded without an NDK"; exit 1; }
grep -q "The Android build needs the Android NDK" "$work/out" || { echo "android-toolchain: no clear message"; exit 1; }
echo "android-toolchain: refused with the NDK message"
