#!/usr/bin/env bash
# Steps of the tests that use the component from outside this repository.
#   adoption.sh clip <file>                       makes a short clip with ffmpeg
#   adoption.sh install <build dir> <prefix>      installs the build into a fresh prefix
#   adoption.sh cmake <prefix> <work> <clip>      builds the outside project with find_package, runs it
#   adoption.sh pkgconfig <prefix> <work> <clip>  builds it with pkg-config, runs it
#   adoption.sh deb <source> <work> <clip>        shared build, Debian packages installed with
#                                                 dpkg, the outside project built against them
#   adoption.sh docs <Doxyfile> <html dir>        writes the API documentation and checks it
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
outside="$here/outside"
step=$1
shift

run_probes() {  # <dir with the probes> <clip>
  "$1/version_probe"
  xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$1/player_probe" "$2" | tee "$1/probe.log"
  grep -qx played "$1/probe.log"
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$1/media_probe" "$2" |
    tee "$1/media-probe.log"
  grep -qx "media played" "$1/media-probe.log"
}

build_with_cmake() {  # <work> [cmake arguments]
  local work=$1
  shift
  rm -rf "$work"
  cmake -S "$outside" -B "$work" -G Ninja "$@" >"$work.configure.log" 2>&1 ||
    { cat "$work.configure.log"; return 1; }
  cmake --build "$work"
}

case $step in
clip)
  [ -s "$1" ] && exit 0
  ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc2=size=320x240:rate=25:duration=2 \
    -f lavfi -i sine=frequency=440:duration=2 -c:v libx264 -pix_fmt yuv420p -c:a aac \
    -shortest "$1.part.mp4"
  mv "$1.part.mp4" "$1"
  ;;
install)
  rm -rf "$2"
  cmake --install "$1" --prefix "$2" >/dev/null
  test -f "$2/lib/cmake/Mardel/MardelConfig.cmake"
  test -f "$2/lib/cmake/Mardel/MardelConfigVersion.cmake"
  for library in platform binding classes player; do
    test -f "$2/lib/pkgconfig/mardel-$library.pc"
  done
  test -x "$2/bin/MardelPlayerDemo" && test -x "$2/bin/MardelDemo"
  test -f "$2/include/mardel/player/classic/MardelPlayerUnit.h"
  # No private header is installed, and every header that an installed one includes is too.
  if find "$2/include" -name "*_p.h" | grep .; then
    echo "private headers are installed"
    exit 1
  fi
  missing=0
  while IFS= read -r header; do
    while IFS= read -r included; do
      if [ ! -f "$2/include/mardel/$included" ]; then
        echo "$header includes $included, which is not installed"
        missing=1
      fi
    done < <(sed -n 's/^#include "\(.*\)"/\1/p' "$header")
  done < <(find "$2/include/mardel" -name "*.h")
  [ "$missing" -eq 0 ]
  test -f "$2/include/mardel/MediaPlayer.h" && test -f "$2/include/mardel/VideoWidget.h"
  ! test -e "$2/include/mardel/player/multimedia/MediaPlayer_p.h"
  ;;
cmake)
  build_with_cmake "$2" -DCMAKE_PREFIX_PATH="$1"
  run_probes "$2" "$3"
  ;;
pkgconfig)
  rm -rf "$2"
  PKG_CONFIG_PATH="$1/lib/pkgconfig" "$outside/build-with-pkg-config.sh" "$outside" "$2"
  run_probes "$2" "$3"
  ;;
deb)
  # Installing packages takes root.
  [ "$(id -u)" -eq 0 ] || { echo "not root: Debian packages not installed"; exit 77; }
  source=$1 work=$2 clip=$3
  build="$work/shared-build"
  mkdir -p "$work"
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARDEL_SHARED=ON \
    -DMARDEL_BUILD_TESTS=OFF -DMARDEL_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
  cmake --build "$build"
  # Only the marked API leaves the shared libraries.
  nm -D --defined-only "$build/binding/libmardel_binding.so" | c++filt >"$work/binding.symbols"
  nm -D --defined-only "$build/player/libmardel_player.so" | c++filt >"$work/player.symbols"
  grep -q "Mardel::libvlc_media_player_play$" "$work/binding.symbols"
  grep -q "Mardel::LoadLibvlc(" "$work/binding.symbols"
  grep -q "Mardel::TMardelPlayer::Play(" "$work/player.symbols"
  if grep -E "TPlayerMessageEvent|TVideoSurface|TVideoWindow" "$work/player.symbols"; then
    echo "internal classes are exported"
    exit 1
  fi
  rm -f "$build"/*.deb
  (cd "$build" && cpack -G DEB >/dev/null)
  ls "$build"/*.deb
  for package in "$build"/*.deb; do dpkg-deb -c "$package" | awk '{print $6}' | sed 's/^/  /'; done
  trap 'dpkg --purge libmardel-dev libmardel0 >/dev/null 2>&1 || true' EXIT
  dpkg -i "$build"/libmardel0_*.deb "$build"/libmardel-dev_*.deb
  build_with_cmake "$work/outside-cmake"
  ldd "$work/outside-cmake/player_probe" >"$work/player_probe.ldd"
  grep -Eq "libmardel_player.so.0 => (/usr)?/lib/" "$work/player_probe.ldd"
  run_probes "$work/outside-cmake" "$clip"
  # The packages put the QML module where Qt's own are: a QML program finds it by itself.
  dpkg-deb -c "$build"/libmardel0_*.deb | grep -q "qt6/qml/Mardel/qmldir"
  QT_QPA_PLATFORM=offscreen "$work/outside-cmake/qml_probe" "$clip"
  rm -rf "$work/outside-pkg-config"
  "$outside/build-with-pkg-config.sh" "$outside" "$work/outside-pkg-config"
  run_probes "$work/outside-pkg-config" "$clip"
  ;;
docs)
  rm -rf "$2"
  doxygen "$1"
  page="$2/classMardel_1_1TMardelPlayer.html"
  grep -q "mediaPlayerTimeChanged" "$page"
  grep -q "Runs on libvlc" "$page"  # the headers' own comments
  grep -q "Embedding the player in a window" "$2/index.html"
  test -f "$2/classMardel_1_1TMardel.html"
  grep -q "errorOccurred" "$2/classMardel_1_1MediaPlayer.html"
  if ls "$2" | grep -E "TPlayerMessageEvent|TVideoSurface|__p_8h|MediaPlayerPrivate|PlayerLog"; then
    echo "internal classes are documented"
    exit 1
  fi
  ;;
*)
  echo "unknown step $step" >&2
  exit 2
  ;;
esac
