#!/usr/bin/env bash
# Installs what is missing, builds, and plays the sample clip in the player demo.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${MARDEL_BUILD_DIR:-$top/build}"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
clip="$build/_testFiles/Maximize.mp4"
if [ ! -f "$clip" ]; then
  mkdir -p "$(dirname "$clip")"
  ffmpeg -v error -y -f lavfi -i testsrc2=size=640x360:rate=25 -f lavfi -i sine=frequency=440 \
    -t 20 -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest "$clip"
fi
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-xcb}"
run() { if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a "$@"; fi; }
if [ -x "$build/apps/player_demo/MardelPlayerDemo" ]; then
  cd "$build/apps/player_demo" && run ./MardelPlayerDemo "$clip"
else
  run "$build/apps/demo/MardelDemo" "$clip"
fi
