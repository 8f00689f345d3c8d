#!/usr/bin/env bash
# Builds the shared configuration (preset "shared", as the Debian packages ship it) into
# build-shared/ (or $MARDEL_SHARED_BUILD_DIR), without the benchmarks and the tests labelled
# "real" (the installed libvlc: they run on the static build), and runs its unit and fake-libvlc
# tests.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${MARDEL_SHARED_BUILD_DIR:-$top/build-shared}"
MARDEL_PRESET=shared MARDEL_BUILD_DIR="$build" "$top/scripts/build.sh"
ctest --test-dir "$build" --label-exclude real --exclude-regex '_NOT_BUILT$' --output-on-failure --timeout 300 -j "$(nproc)"
