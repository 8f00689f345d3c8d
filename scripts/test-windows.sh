#!/usr/bin/env bash
# Cross-builds platform/, binding/ and classes/ for 32-bit Windows and runs their tests under
# Wine, in one private Wine prefix and one Wine server created for this run, on one virtual
# display. The Qt parts are not built for Windows.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${MARDEL_WINDOWS_BUILD_DIR:-$top/build-windows}"
prefix="$build/wineprefix"

cmake -S "$top/tests/windows" --preset mingw -B "$build" \
  -DCMAKE_BUILD_TYPE="${MARDEL_BUILD_TYPE:-RelWithDebInfo}" -DMARDEL_WINEPREFIX="$prefix" >/dev/null

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver -k >/dev/null 2>&1 || true
rm -rf "$prefix"
mkdir -p "$prefix"

# Wine's desktop takes the display of the first program, so everything runs on this one.
# Building runs the test programs once to list their tests.
xvfb-run -a bash -c '
  set -e
  wineboot -i >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.mardel-ready"
  wineserver -p
  trap "wineserver -k >/dev/null 2>&1 || true" EXIT
  # Wine starts its service processes and its desktop for the first program that needs
  # them, and they keep that program'"'"'s output open while any other program runs. A
  # program that lives for the whole run starts them here, with its output elsewhere.
  wine notepad >/dev/null 2>&1 </dev/null &
  wine cmd /c exit >/dev/null 2>&1 </dev/null
  cmake --build "$1"
  ctest --test-dir "$1" --output-on-failure --timeout 300 -j "$(nproc)"' _ "$build"
