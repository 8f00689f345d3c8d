#!/usr/bin/env bash
# Builds the libFuzzer programs with clang into build-fuzz (or the directory given) and,
# with "run <seconds>", runs every one of them that long in parallel on a scratch copy of
# its corpus, writing fuzz-<target>.log and any crash file into the build directory.
#   fuzz/build-fuzzers.sh                 build only
#   fuzz/build-fuzzers.sh run 600         build, then fuzz each target for ten minutes
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${MARDEL_FUZZ_BUILD_DIR:-$top/build-fuzz}"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -g -O1"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DMARDEL_FUZZ=ON -DMARDEL_BUILD_BENCH=OFF >/dev/null
ninja -C "$build" mardel_fuzzers
[ "${1:-}" = run ] || exit 0
seconds="${2:-600}"
# As in scripts/test-sanitizers.sh: no device provider of GStreamer's good plugins (the player
# makes a video sink), and the same leak suppressions for the system libraries.
export GST_PLUGIN_LOADING_WHITELIST="gstreamer:gst-plugins-base"
export LSAN_OPTIONS="suppressions=$top/tests/sanitizers/lsan.supp:print_suppressions=0"
pids=()
for program in "$build"/fuzz/fuzz_*; do
  case "$program" in *fuzz_replay_*) continue ;; esac
  target="${program##*/fuzz_}"
  work="$build/fuzz/work/$target"
  mkdir -p "$work"
  cp -n "$top/fuzz/corpus/$target/"* "$work/" 2>/dev/null || true
  (cd "$build/fuzz" && ASAN_OPTIONS=detect_leaks=1 "$program" -max_total_time="$seconds" \
     -rss_limit_mb=2048 -timeout=20 -artifact_prefix="$build/fuzz/crash-$target-" \
     -print_final_stats=1 "$work" >"$build/fuzz/fuzz-$target.log" 2>&1) &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for log in "$build"/fuzz/fuzz-*.log; do
  echo "${log##*/}: $(grep -E 'stat::number_of_executed_units' "$log" | tail -1)"
done
exit $status
