#!/usr/bin/env bash
# A Qt Multimedia program ported to Mardel by renaming only, built against the installed tree
# and driven by the test programs, each told the ported program's path.
#   port-example.sh <Qt source dir> <Mardel prefix> <work dir> <test program>...
set -euo pipefail
top="$(cd "$(dirname "$0")/../../.." && pwd)"
source=$1 prefix=$2 work=$3
shift 3
rm -rf "$work"
"$top/scripts/port-to-mardel.sh" rename "$source" "$work"
"$top/scripts/port-to-mardel.sh" build "$work" "$prefix"
name=$(sed -n 's/^project(\([^ ]*\) .*/\1/p' "$work/CMakeLists.txt")
program="$work/build/$name"
test -x "$program"
for test in "$@"; do
  MARDEL_QT_PLAYER_PROGRAM="$program" MARDEL_EXAMPLE_PROGRAM="$program" "$test"
done
