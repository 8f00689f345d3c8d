#!/usr/bin/env bash
# Runs a Windows program under Wine in the prefix named by MARDEL_WINEPREFIX, creating it
# once when it is missing; without a display it starts a virtual one, since windows and
# message boxes need it.
set -euo pipefail
export WINEPREFIX="${MARDEL_WINEPREFIX:?MARDEL_WINEPREFIX names the Wine prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  flock "$WINEPREFIX.lock" sh -c '[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1'
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a wine "$@"
fi
exec wine "$@"
