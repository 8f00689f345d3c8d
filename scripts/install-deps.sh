#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test it.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev clang-format
  qt6-base-dev qt6-tools-dev qt6-multimedia-dev doxygen libx11-dev libxext-dev libgtest-dev libgmock-dev libbenchmark-dev
  libvlc5 libvlccore9 vlc-plugin-base vlc-plugin-video-output libvlc-dev libvlc-bin
  xvfb xauth xdotool x11-utils imagemagick ffmpeg pulseaudio-utils gstreamer1.0-pulseaudio
  qt6-multimedia-dev qt6-declarative-dev qml6-module-qtmultimedia qml6-module-qtquick
  qml6-module-qtquick-window qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick-templates
  qt6-wayland weston
  # What a desktop has that changes the tests' behaviour: GStreamer's good plugins bring its
  # PulseAudio device provider, which Qt Multimedia's device monitor starts, and PulseAudio.
  gstreamer1.0-plugins-good pulseaudio
  gstreamer1.0-libav
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine wine32:i386
)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# 32-bit Wine comes from the i386 architecture.
dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
  "${missing[@]}" >/dev/null
