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
run=(wine "$@")
[ -n "${DISPLAY:-}" ] || run=(xvfb-run -a wine "$@")

# Service processes that Wine starts for a program inherit its output and outlive it, so
# the program writes to files, shown once it has ended, never to the caller's pipes.
out="$(mktemp)"
err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
status=0
"${run[@]}" >"$out" 2>"$err" </dev/null || status=$?
cat "$out"
cat "$err" >&2
exit "$status"
