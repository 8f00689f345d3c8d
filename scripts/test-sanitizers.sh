#!/usr/bin/env bash
# Runs the checks that need a sanitizer build, each in a build directory of its own and
# building only the targets it needs:
#   AddressSanitizer + LeakSanitizer: create / play / stop / destroy cycles and the broken
#     media through the player with the installed libvlc, the frames path's tests with 100
#     destroy cycles (suppressions in tests/sanitizers/lsan.supp), and sixteen players at once;
#   ThreadSanitizer: the event bridge with the fake raising events from its own threads,
#     also several at once while the player goes, placeholders called on threads, the frames
#     path with the fake's video callbacks called from a thread of the test, and MediaPlayer's
#     worker and log against the fake's threads.
# MARDEL_ASAN_CYCLES sets the number of cycles (default 30; 1000 for the long run).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
# GStreamer's own and base plugins only. A QVideoSink starts Qt Multimedia's GStreamer
# integration, whose device monitor starts every device provider installed: with GStreamer's
# good plugins (any desktop) that is PulseAudio's, whose threads and context live in libpulse,
# which no sanitizer instruments (ThreadSanitizer cannot see its locks and LeakSanitizer sees
# the context it keeps to the end). No test here needs a sound device.
export GST_PLUGIN_LOADING_WHITELIST="gstreamer:gst-plugins-base"
asan="${MARDEL_ASAN_BUILD_DIR:-$top/build-asan}"
tsan="${MARDEL_TSAN_BUILD_DIR:-$top/build-tsan}"
jobs="$(nproc)"

cmake -S "$top" --preset asan -B "$asan" >/dev/null
ninja -C "$asan" -j "$jobs" player_lifecycle_bench robustness_bad_media_test player_frames_real_test \
  robustness_many_players_test
export LSAN_OPTIONS="suppressions=$top/tests/sanitizers/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
"$asan/bench/player_lifecycle_bench" "${MARDEL_ASAN_CYCLES:-30}"
# The frames path: media players destroyed while playing and while paused into a video sink.
MARDEL_FRAMES_CYCLES="${MARDEL_FRAMES_CYCLES:-100}" "$asan/tests/player/frames/player_frames_real_test" \
  --gtest_filter='RealFramesOffscreen.*'
# Broken media mostly exercise libvlc's own demuxers, whose leaks on damaged input vary from
# run to run: there AddressSanitizer checks memory errors, and the cycles above check leaks.
ASAN_OPTIONS="detect_leaks=0:abort_on_error=0" \
  ctest --test-dir "$asan" -R 'BadMedia\.' -j "$jobs" --output-on-failure
# Sixteen players at once, memory errors only. No session bus: libvlc's screen-saver module
# would fork to start one, and a forked child of a threaded ASan process can hang in malloc.
DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/mardel-no-session-bus" \
  ASAN_OPTIONS="detect_leaks=0:abort_on_error=0" \
  ctest --test-dir "$asan" -R 'ManyPlayers\.' --output-on-failure
# Random operations from three seeds of MediaPlayer (60 s each) and two of TMardelPlayer
# (20 s each) with the installed libvlc, memory errors only; a stall of the UI thread is
# allowed three times as long under the sanitizer. MARDEL_SOAK_SEED replays one seed.
ninja -C "$asan" -j "$jobs" robustness_soak_test
DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/mardel-no-session-bus" \
  ASAN_OPTIONS="detect_leaks=0:abort_on_error=0" MARDEL_SOAK_BLOCK_MS=1500 \
  ctest --test-dir "$asan" -R 'Soak\.|OutputLifetimes\.' -j 5 --output-on-failure
unset LSAN_OPTIONS ASAN_OPTIONS

cmake -S "$top" --preset tsan -B "$tsan" >/dev/null
ninja -C "$tsan" -j "$jobs" player_events_fake_test robustness_bridge_threads_test mardel_fakes \
  player_frames_fake_test media_player_fake_test media_player_load_fake_test
# The 30 pictures a second of FramesFake.AtThirty... are timed, and ThreadSanitizer slows the
# display callback several times over: that test runs in the ordinary build only.
TSAN_OPTIONS="halt_on_error=1:suppressions=$top/tests/sanitizers/tsan.supp" ctest --test-dir "$tsan" \
  -R 'Bridge\.|Placeholders\.Report|FramesFake\.|FakeMediaPlayer\.|FakeLoad\.' -E 'FramesFake\.AtThirty' \
  -j "$jobs" --output-on-failure
# MediaPlayer's soak on Qt's offscreen platform (xcb's and Xlib's locks are out of its sight),
# two seeds, and the outputs, values and deletions of MediaPlayer and the loader's lock against
# the fake's threads.
ninja -C "$tsan" -j "$jobs" robustness_soak_offscreen classes_fake_test
tsan_soak() {
  DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/mardel-no-session-bus" MARDEL_SOAK_BLOCK_MS=3000 \
    TSAN_OPTIONS="halt_on_error=1:die_after_fork=0:suppressions=$top/tests/sanitizers/tsan.supp" \
    MARDEL_SOAK_SEED="$2" "$tsan/tests/robustness/robustness_soak_offscreen" --gtest_filter="$1"
}
# The two seeds at once: the soak paces its operations, so each makes as many on two cores.
tsan_soak 'Seeds/MediaPlayerSoak.*' 11 >"$tsan/soak-11.log" 2>&1 &
first=$!
tsan_soak 'Seeds/MediaPlayerSoak.*' 23 >"$tsan/soak-23.log" 2>&1 &
second=$!
soaks=0
wait "$first" || soaks=1
wait "$second" || soaks=1
cat "$tsan/soak-11.log" "$tsan/soak-23.log"
[ "$soaks" -eq 0 ]
DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/mardel-no-session-bus" \
  TSAN_OPTIONS="halt_on_error=1:suppressions=$top/tests/sanitizers/tsan.supp" ctest --test-dir "$tsan" \
  -R 'MediaPlayerFake\.|Values\.(Rate|Position|Nul)|Outputs\..*(QVideoSink|QVideoWidget|frames)|ClassesFake\.InstancesMade' \
  -j "$jobs" --output-on-failure
