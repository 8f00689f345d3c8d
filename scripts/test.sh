#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/check-format.sh"
"$top/scripts/build.sh"
cd "${MARDEL_BUILD_DIR:-$top/build}"
ctest --output-on-failure --timeout 600 -j "$(nproc)"
"$top/scripts/test-shared.sh"
"$top/scripts/test-sanitizers.sh"
"$top/scripts/test-windows.sh"
