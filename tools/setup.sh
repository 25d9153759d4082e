#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need, when it is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ccache
  clang libclang-rt-14-dev
  libbullet-dev libyaml-cpp-dev nlohmann-json3-dev
  librecast-dev  # navigation meshes (Recast) and path finding over them (Detour)
  libsdl2-dev libopenal-dev libsndfile1-dev libvorbis-dev libogg-dev libepoxy-dev libegl-dev libegl-mesa0
  libcurl4-openssl-dev libstb-dev fonts-dejavu-core
  libgl1-mesa-dri  # OpenGL drivers, the software one too: the window opens on a virtual display in tests
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  vorbis-tools sox  # tools/make-sounds.py encodes the music loops and checks every sound
  ffmpeg  # tools/make-movies.sh encodes the splash and the movie cutscene from our rendered frames
  python3  # the asset scripts under tools/, and the test that the level scenes match their layouts
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
