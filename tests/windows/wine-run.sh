#!/usr/bin/env bash
# Runs a Windows program under Wine in the prefix named by MARDEL_WINEPREFIX, creating it
# once when it is missing; without a display it starts a virtual one, since windows and
# message boxes need it.
set -euo pipefail
export WINEPREFIX="${MARDEL_WINEPREFIX:?MARDEL_WINEPREFIX names the Wine prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# The mark is written once the prefix is complete (the registry files come later).
if [ ! -f "$WINEPREFIX/.mardel-ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  flock "$WINEPREFIX.lock" sh -c '[ -f "$WINEPREFIX/.mardel-ready" ] ||
    { wineboot -i >/dev/null 2>&1 && touch "$WINEPREFIX/.mardel-ready"; }'
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a wine "$@"
fi
exec wine "$@"
