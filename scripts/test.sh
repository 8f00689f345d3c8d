#!/usr/bin/env bash
# Installs what is missing, then runs every stage: the format check, the build and its tests,
# the shared build, the sanitizer runs, a short fuzz run and the Windows run. A failed stage
# does not stop the others; the summary at the end gives each stage's outcome and time, and
# the script exits non-zero when any stage failed.
#   MARDEL_FUZZ_SECONDS  how long each fuzz target runs (default 20; 0 builds the fuzzers only)
#   MARDEL_STAGES        the stages to run, separated by blanks (default: all, in this order)
#   MARDEL_DEBUG_INFO    the debug information of the main and shared builds (default here:
#                        lines, see scripts/build.sh; full for all of it)
set -uo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${MARDEL_BUILD_DIR:-$top/build}"
all_stages="format build tests shared sanitizers fuzz windows"
stages="${MARDEL_STAGES:-$all_stages}"
ctest_log="$(mktemp)"
trap 'rm -f "$ctest_log"' EXIT

# Line tables and function names are enough for the failures a run reports.
export MARDEL_DEBUG_INFO="${MARDEL_DEBUG_INFO:-lines}"

if ! "$top/scripts/install-deps.sh"; then
  echo "test: installing the dependencies failed" >&2
  exit 1
fi

stage_format() { "$top/scripts/check-format.sh"; }
stage_build() { "$top/scripts/build.sh"; }
stage_tests() {
  # Its closing line is repeated at the end of the run. The soaks run 20 s a seed here; the
  # sanitizer stage runs them for their full minute.
  MARDEL_SOAK_SECONDS="${MARDEL_SOAK_SECONDS:-20}" \
    ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$(nproc)" | tee "$ctest_log"
}
stage_shared() { "$top/scripts/test-shared.sh"; }
stage_sanitizers() { "$top/scripts/test-sanitizers.sh"; }
stage_fuzz() {
  local seconds="${MARDEL_FUZZ_SECONDS:-20}"
  if [ "$seconds" -eq 0 ]; then
    "$top/fuzz/build-fuzzers.sh"
  else
    "$top/fuzz/build-fuzzers.sh" run "$seconds"
  fi
}
stage_windows() { "$top/scripts/test-windows.sh"; }

names=()
outcomes=()
times=()
failed=0
built=1
for stage in $stages; do
  case " $all_stages " in
    *" $stage "*) ;;
    *)
      echo "test: no stage \"$stage\" (stages: $all_stages)" >&2
      exit 2
      ;;
  esac
  echo "=== $stage"
  start=$SECONDS
  if [ "$stage" = tests ] && [ "$built" -eq 0 ]; then
    outcome="skipped (the build failed)"
    failed=1
  elif "stage_$stage"; then
    outcome="passed"
  else
    outcome="FAILED"
    failed=1
    [ "$stage" = build ] && built=0
  fi
  names+=("$stage")
  outcomes+=("$outcome")
  times+=($((SECONDS - start)))
done

echo
echo "=== summary"
for i in "${!names[@]}"; do
  printf '%-11s %-26s %5d s\n' "${names[$i]}" "${outcomes[$i]}" "${times[$i]}"
done
printf '%-11s %-26s %5d s\n' total "$([ "$failed" -eq 0 ] && echo passed || echo FAILED)" "$SECONDS"
# CTest's closing line of the main build's tests.
closing="$(grep -E '^[0-9]+% tests passed' "$ctest_log" | tail -n 1)"
[ -n "$closing" ] && echo "$closing"
exit "$failed"
