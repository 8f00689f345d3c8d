#!/usr/bin/env bash
# Runs the checks that need a sanitizer build, each in a build directory of its own and
# building only the targets it needs:
#   AddressSanitizer + LeakSanitizer: create / play / stop / destroy cycles and the broken
#     media through the player with the installed libvlc (suppressions in
#     tests/sanitizers/lsan.supp);
#   ThreadSanitizer: the event bridge with the fake raising events from its own threads,
#     also several at once while the player goes, placeholders called on threads, and
#     MediaPlayer's worker and log against the fake's threads.
# MARDEL_ASAN_CYCLES sets the number of cycles (default 30; 1000 for the long run).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
asan="${MARDEL_ASAN_BUILD_DIR:-$top/build-asan}"
tsan="${MARDEL_TSAN_BUILD_DIR:-$top/build-tsan}"
jobs="$(nproc)"

asan_flags="-fsanitize=address -fno-omit-frame-pointer -g"
cmake -S "$top" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARDEL_LEAK_CHECK=ON \
  -DCMAKE_C_FLAGS="$asan_flags" -DCMAKE_CXX_FLAGS="$asan_flags" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address \
  >/dev/null
ninja -C "$asan" -j "$jobs" player_lifecycle_bench robustness_bad_media_test
export LSAN_OPTIONS="suppressions=$top/tests/sanitizers/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
"$asan/bench/player_lifecycle_bench" "${MARDEL_ASAN_CYCLES:-30}"
# Broken media mostly exercise libvlc's own demuxers, whose leaks on damaged input vary from
# run to run: there AddressSanitizer checks memory errors, and the cycles above check leaks.
ASAN_OPTIONS="detect_leaks=0:abort_on_error=0" \
  ctest --test-dir "$asan" -R 'BadMedia\.' -j "$jobs" --output-on-failure
unset LSAN_OPTIONS ASAN_OPTIONS

tsan_flags="-fsanitize=thread -g"
cmake -S "$top" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$tsan_flags" -DCMAKE_CXX_FLAGS="$tsan_flags" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread \
  >/dev/null
ninja -C "$tsan" -j "$jobs" player_events_fake_test robustness_bridge_threads_test \
  media_player_fake_test mardel_fakes
TSAN_OPTIONS="halt_on_error=1" ctest --test-dir "$tsan" \
  -R 'Bridge\.|Placeholders\.Report|FakeMediaPlayer\.' -j "$jobs" \
  --output-on-failure
