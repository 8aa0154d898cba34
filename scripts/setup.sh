#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need.
# With --content-tools also what the content generators under tools/ need
# (vector drawing, speech synthesis, audio encoding); with --bench-tools what
# the benchmarks under bench/ compare against (ImageMagick, a virtual X
# server). The build and the tests need neither.
# Safe to run repeatedly: packages already present are left alone.
set -euo pipefail

PACKAGES=(
  cmake g++ pkg-config ninja-build
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libssl-dev openssl libcurl4-openssl-dev nlohmann-json3-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-dejavu-core
  fonts-noto-cjk-extra python3-fonttools
  python3
  default-jdk-headless
  # The content tools' reproducibility checks run with the tests: pictures
  # drawn with cairo, music rendered with numpy and encoded by oggenc.
  python3-cairo python3-numpy vorbis-tools
)
for option in "$@"; do
  case "$option" in
    --content-tools)
      # tools/make-sounds: sox, MP3 and Ogg writers, espeak-ng's Mandarin
      # voice; SVG sources rendered by librsvg.
      PACKAGES+=(sox libsox-fmt-mp3 libsox-fmt-all espeak-ng librsvg2-bin) ;;
    --bench-tools)
      PACKAGES+=(imagemagick xvfb xauth) ;;
    *) echo "setup: unknown option $option (--content-tools, --bench-tools)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "setup: installing ${missing[*]}"
if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
