#!/usr/bin/env bash
# Steps of the tests that use the component from outside this repository.
#   adoption.sh clip <file>                       checks that the build made the sample clip
#   adoption.sh install <build dir> <prefix>      installs the build into a fresh prefix
#   adoption.sh cmake <prefix> <work> <clip>      builds the outside project with find_package, runs it
#   adoption.sh pkgconfig <prefix> <work> <clip>  builds it with pkg-config, runs it
#   adoption.sh deb <source> <work> <clip>        the packages' build, installed with apt: the
#                                                 programs, the outside project against them
#   adoption.sh cpack-static <build dir> <log>    cpack refuses a static build
#   adoption.sh subproject <source> <work> <clip>  an outside project adding the source tree
#                                                 with add_subdirectory: what its build makes
#   adoption.sh programs <source>                 the tree's programs include public headers only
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
  # Against a static Mardel the QML module is linked into the program.
  if [ -x "$1/static_qml_probe" ]; then
    QT_QPA_PLATFORM=offscreen "$1/static_qml_probe" "$2"
  fi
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
  [ -s "$1" ] || { echo "no sample clip $1: the test build makes it" >&2; exit 1; }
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
  # The declared headers alone, flat in include/mardel: no folder, no private header, no
  # other .def than the binding's table; each includes the others as <mardel/...>, and every
  # one it names is installed.
  [ "$(ls "$2/include")" = mardel ]
  if find "$2/include/mardel" -mindepth 1 -type d | grep .; then
    echo "folders are installed below include/mardel"
    exit 1
  fi
  if find "$2/include" -name "*_p.h" | grep .; then
    echo "private headers are installed"
    exit 1
  fi
  [ "$(cd "$2/include/mardel" && ls ./*.def)" = ./LibvlcEntryPoints.def ]
  for header in MediaPlayer.h VideoWidget.h MardelPlayerUnit.h Initialize.h NativeDisplay.h \
    MardelClassUnit.h MardelUnit.h DurationFormat.h; do
    test -f "$2/include/mardel/$header"
  done
  missing=0
  for header in "$2/include/mardel"/*; do
    if grep -n '^#include "' "$header"; then
      echo "$header includes by a path of the source tree"
      missing=1
    fi
    while IFS= read -r included; do
      if [ ! -f "$2/include/$included" ]; then
        echo "$header includes $included, which is not installed"
        missing=1
      fi
    done < <(sed -n 's/^#include <\(mardel\/[^>]*\)>/\1/p' "$header")
  done
  [ "$missing" -eq 0 ]
  # Programs get <prefix>/include alone.
  grep -q 'INTERFACE_INCLUDE_DIRECTORIES "${_IMPORT_PREFIX}/include"$' \
    "$2/lib/cmake/Mardel/MardelTargets.cmake"
  ! grep 'INTERFACE_INCLUDE_DIRECTORIES' "$2/lib/cmake/Mardel/MardelTargets.cmake" |
    grep -v '"${_IMPORT_PREFIX}/include"$'
  included=$(PKG_CONFIG_PATH="$2/lib/pkgconfig" pkg-config --cflags-only-I mardel-player |
    tr ' ' '\n' | grep -v /qt6 | grep . | sed 's/^-I//')
  [ "$(realpath "$included")" = "$(realpath "$2/include")" ]
  test -f "$2/include/mardel/MediaPlayer.h" && test -f "$2/include/mardel/VideoWidget.h"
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
  build="$work/package-build"
  arch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
  mkdir -p "$work"
  # As the README says: the preset "package", cpack in its build directory.
  cmake -S "$source" --preset package -B "$build" >/dev/null
  jobs=$(nproc)
  [ "$jobs" -le 6 ] || jobs=6
  cmake --build "$build" -j "$jobs"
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
  runtime=$(ls "$build"/libmardel0_*.deb)
  development=$(ls "$build"/libmardel-dev_*.deb)
  dpkg-deb -c "$runtime" | awk '{print $6}' >"$work/runtime.files"
  dpkg-deb -c "$development" | awk '{print $6}' >"$work/development.files"
  for list in runtime development; do
    echo "$list:" && sed 's/^/  /' "$work/$list.files"
  done
  # For /usr: the libraries in the multiarch directory with ldconfig run on install, the QML
  # module where Qt's own modules are, the programs in /usr/bin.
  grep -qx "./usr/lib/$arch/libmardel_player.so.0" "$work/runtime.files"
  grep -qx "./usr/lib/$arch/libmardel_qml.so.0" "$work/runtime.files"
  grep -qx "./usr/lib/$arch/qt6/qml/Mardel/qmldir" "$work/runtime.files"
  grep -qx "./usr/bin/MardelPlayerDemo" "$work/runtime.files"
  if grep -v "^./usr/\(bin\|include\|lib\|share\)/\|^./usr/\?$" "$work"/*.files; then
    echo "files are packaged outside /usr's own folders"
    exit 1
  fi
  dpkg-deb -I "$runtime" postinst >"$work/runtime.postinst"
  grep -q ldconfig "$work/runtime.postinst"
  [[ "$(dpkg-deb -f "$runtime" Recommends)" == *libvlc-bin* ]]
  # The development package brings what its CMake package asks for.
  depends=$(dpkg-deb -f "$development" Depends)
  for needed in qt6-base-dev qt6-multimedia-dev qt6-declarative-dev libx11-dev; do
    [[ ", $depends," == *", $needed"[,\ ]* ]] ||
      { echo "libmardel-dev does not depend on $needed: $depends"; exit 1; }
  done
  trap 'apt-get purge -y libmardel-dev libmardel0 >/dev/null 2>&1 || true' EXIT
  apt-get -o DPkg::Lock::Timeout=900 install -y "$runtime" "$development"
  # The programs start from the packages: no library missing, no environment set.
  for program in MardelPlayerDemo MardelDemo; do
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash -c '
      "$1" "$2" 2>"$3" & pid=$!
      for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -0 "$pid" 2>/dev/null || { wait "$pid"; echo "$1 ended with $?"; cat "$3"; exit 1; }
      kill "$pid"' _ "/usr/bin/$program" "$clip" "$work/$program.log"
  done
  build_with_cmake "$work/outside-cmake"
  ldd "$work/outside-cmake/player_probe" >"$work/player_probe.ldd"
  grep -Eq "libmardel_player.so.0 => (/usr)?/lib/$arch/" "$work/player_probe.ldd"  # /lib is /usr/lib
  run_probes "$work/outside-cmake" "$clip"
  # A QML program finds the module by itself.
  env -u QML_IMPORT_PATH -u QML2_IMPORT_PATH QT_QPA_PLATFORM=offscreen \
    "$work/outside-cmake/qml_probe" "$clip"
  rm -rf "$work/outside-pkg-config"
  "$outside/build-with-pkg-config.sh" "$outside" "$work/outside-pkg-config"
  run_probes "$work/outside-pkg-config" "$clip"
  ;;
cpack-static)
  # cpack in a static build says how to make the packages instead of packing static files.
  mkdir -p "$(dirname "$2")"
  if (cd "$(mktemp -d)" && cpack -G DEB --config "$1/CPackConfig.cmake") >"$2" 2>&1; then
    echo "cpack packed the static build $1"
    exit 1
  fi
  cat "$2"
  grep -q ' is a static build' "$2"
  grep -q 'cmake --preset package' "$2"
  ;;
subproject)
  source=$1 work=$2 clip=$3
  rm -rf "$work"
  cmake -S "$here/subproject" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMARDEL_SOURCE_DIR="$source" >"$work.configure.log" 2>&1 ||
    { cat "$work.configure.log"; exit 1; }
  jobs=$(nproc)
  [ "$jobs" -le 6 ] || jobs=6
  cmake --build "$work" -j "$jobs"
  # What the default build made: the project's three programs and Mardel's libraries, no
  # test, benchmark, example, demonstration program or plugin of Mardel's.
  built=$(cd "$work" && find . -type f -perm -u+x ! -name "*.so*" ! -path "*/CMakeFiles/*" |
    sort | tr '\n' ' ')
  if [ "$built" != "./media_probe ./player_probe ./version_probe " ]; then
    echo "the default build made programs of Mardel's: $built"
    exit 1
  fi
  for library in platform binding classes native_display player qml; do
    find "$work/mardel" -name "libmardel_$library.a" | grep -q .
  done
  if find "$work/mardel" -name "*.so" | grep .; then
    echo "plugins of Mardel's were built"
    exit 1
  fi
  if [ -e "$work/mardel/CTestTestfile.cmake" ] || [ -e "$work/CPackConfig.cmake" ]; then
    echo "Mardel added its tests or its packages to the outside project"
    exit 1
  fi
  run_probes "$work" "$clip"
  ;;
programs)
  # The programs of the tree use Mardel as other programs do: <mardel/...> alone.
  if grep -rnE '#include "(platform|binding|classes|player)/|_p\.h[">]' \
    "$1/apps" "$1/examples" "$1/designer"; then
    echo "a program includes a header that is not public"
    exit 1
  fi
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
