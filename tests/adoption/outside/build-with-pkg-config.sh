#!/usr/bin/env bash
# Builds the probes with pkg-config alone, the project's own folders first on the include
# path: build-with-pkg-config.sh <source dir> <out dir>
set -euo pipefail
source_dir=$1
out=$2
mkdir -p "$out"
uic="$(pkg-config --variable=libexecdir Qt6Widgets)/uic"
"$uic" "$source_dir/PlayerWindow.ui" -o "$out/ui_PlayerWindow.h"
c++ -std=c++20 -fPIC -I"$source_dir" -I"$out" "$source_dir/PlayerProbe.cpp" -o "$out/player_probe" \
  $(pkg-config --cflags --libs mardel-player)
c++ -std=c++20 -fPIC "$source_dir/MediaProbe.cpp" -o "$out/media_probe" \
  $(pkg-config --cflags --libs mardel-player)
c++ -std=c++20 "$source_dir/VersionProbe.cpp" -o "$out/version_probe" \
  $(pkg-config --cflags --libs mardel-classes)
