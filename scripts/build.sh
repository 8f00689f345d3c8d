#!/usr/bin/env bash
# Configures the project with the preset $MARDEL_PRESET (default: "default", CMakePresets.json)
# into build/ (or $MARDEL_BUILD_DIR) and builds it; extra arguments go to the configure step. Configure's status lines are shown only when configuring fails; its
# warnings and errors always.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${MARDEL_BUILD_DIR:-$top/build}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! cmake -S "$top" --preset "${MARDEL_PRESET:-default}" -B "$build" \
  -DCMAKE_BUILD_TYPE="${MARDEL_BUILD_TYPE:-RelWithDebInfo}" "$@" >"$log"; then
  cat "$log" >&2
  echo "build: configuring $build failed" >&2
  exit 1
fi
cmake --build "$build"
