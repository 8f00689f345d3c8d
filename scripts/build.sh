#!/usr/bin/env bash
# Configures the project with the preset $MARDEL_PRESET (default: "default", CMakePresets.json)
# into build/ (or $MARDEL_BUILD_DIR) and builds it; extra arguments go to the configure step.
# MARDEL_DEBUG_INFO=lines keeps only line tables and function names (-g1) in a RelWithDebInfo
# build, which compiles about a quarter faster. Configure's status lines are shown only when
# configuring fails; its warnings and errors always.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${MARDEL_BUILD_DIR:-$top/build}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
debug_info=()
if [ "${MARDEL_DEBUG_INFO:-full}" = lines ]; then
  debug_info=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
fi
if ! cmake -S "$top" --preset "${MARDEL_PRESET:-default}" -B "$build" \
  -DCMAKE_BUILD_TYPE="${MARDEL_BUILD_TYPE:-RelWithDebInfo}" "${debug_info[@]}" "$@" >"$log"; then
  cat "$log" >&2
  echo "build: configuring $build failed" >&2
  exit 1
fi
cmake --build "$build"
