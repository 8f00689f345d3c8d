#!/usr/bin/env bash
# Ports a Qt Multimedia program to Mardel by renaming only: its includes and type names.
#   port-to-mardel.sh rename <source dir> <output dir>   the sources, renamed, and a CMake
#                                                        project that builds them on Mardel
#   port-to-mardel.sh check <qt source> <mardel source>  whether the second file is the first
#                                                        renamed (and formatted with the
#                                                        project's clang-format), nothing else
#   port-to-mardel.sh unrename <mardel source> <qt output>
#                                                        the file with Qt Multimedia's names:
#                                                        the program whose rename it is
#   port-to-mardel.sh build <output dir> <prefix>        configures and builds the ported
#                                                        project against Mardel installed there
set -euo pipefail

# Qt Multimedia's name -> Mardel's, for includes and for type names.
renames=(
  's|#include <QMediaPlayer>|#include <mardel/MediaPlayer.h>|'
  's|#include <QVideoWidget>|#include <mardel/VideoWidget.h>|'
  's|\bQMediaPlayer\b|Mardel::MediaPlayer|g'
  's|\bQVideoWidget\b|Mardel::VideoWidget|g'
  # A constructor named through its class (using QVideoWidget::QVideoWidget;).
  's|Mardel::\([A-Za-z]*\)::Mardel::\1\b|Mardel::\1::\1|g'
)

# Mardel's name -> Qt Multimedia's: each rule of renames undone, last first.
unrenames=(
  's|Mardel::\([A-Za-z]*\)::\1\b|Mardel::\1::Mardel::\1|g'
  's|\bMardel::VideoWidget\b|QVideoWidget|g'
  's|\bMardel::MediaPlayer\b|QMediaPlayer|g'
  's|#include <mardel/VideoWidget\.h>|#include <QVideoWidget>|'
  's|#include <mardel/MediaPlayer\.h>|#include <QMediaPlayer>|'
)

apply() {  # <table name> <file in> <file out>
  local -n rules=$1
  local script=()
  for rule in "${rules[@]}"; do script+=(-e "$rule"); done
  sed "${script[@]}" "$2" >"$3"
}

rename() {  # <file in> <file out>
  apply renames "$1" "$2"
}

step=$1
shift
case $step in
rename)
  source=$1 output=$2
  mkdir -p "$output"
  sources=()
  for file in "$source"/*.cpp "$source"/*.h; do
    [ -e "$file" ] || continue
    rename "$file" "$output/$(basename "$file")"
    sources+=("$(basename "$file")")
  done
  [ ${#sources[@]} -gt 0 ] || { echo "port-to-mardel: no sources in $source" >&2; exit 1; }
  name=$(basename "$(dirname "$(realpath "$source")")")
  # QAudioOutput and Qt's other Multimedia classes stay Qt's: Mardel's players take them.
  cat >"$output/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project($name LANGUAGES CXX)
find_package(Mardel REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Widgets Multimedia)
set(CMAKE_AUTOMOC ON)
add_executable($name ${sources[*]})
target_link_libraries($name PRIVATE Mardel::Player Qt6::Widgets Qt6::Multimedia)
CMAKE
  ;;
check)
  renamed=$(mktemp)
  trap 'rm -f "$renamed"' EXIT
  rename "$1" "$renamed"
  # The longer names move includes and wrap lines: both sides as clang-format puts them.
  "${CLANG_FORMAT:-clang-format}" --assume-filename="$2" <"$renamed" >"$renamed.formatted"
  mv "$renamed.formatted" "$renamed"
  if ! diff -u "$renamed" "$2"; then
    echo "port-to-mardel: $2 is not $1 with Mardel's names" >&2
    exit 1
  fi
  ;;
unrename)
  mkdir -p "$(dirname "$2")"
  apply unrenames "$1" "$2"
  ;;
build)
  output=$1 prefix=$2
  log="$output/build.log"
  if ! { cmake -S "$output" -B "$output/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" &&
    cmake --build "$output/build"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "port-to-mardel: the ported program does not build" >&2
    exit 1
  fi
  ;;
*)
  echo "port-to-mardel: unknown step $step" >&2
  exit 2
  ;;
esac
