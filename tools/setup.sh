#!/usr/bin/env bash
# Installs the Debian packages that are missing. With --game, only what building and playing the game needs
# (tools/run.sh); else those and what the tests, the fuzz build and the asset scripts need too (tools/test.sh).
set -euo pipefail

game_packages=(
  build-essential cmake ninja-build pkg-config git
  mold  # the linker: a fifth of the system linker's time for the game (CMakeLists.txt)
  libbullet-dev libyaml-cpp-dev nlohmann-json3-dev
  librecast-dev  # navigation meshes (Recast) and path finding over them (Detour)
  libsdl2-dev libopenal-dev libsndfile1-dev libvorbis-dev libogg-dev libepoxy-dev libegl-dev libegl-mesa0
  libcurl4-openssl-dev libstb-dev fonts-dejavu-core
  libgl1-mesa-dri  # OpenGL drivers, the software one too: the window opens on a virtual display in tests
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev
)
test_packages=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev  # the test programs and the benchmarks
  ccache  # the compiler cache: the checked trees are built again and again
  clang libclang-rt-14-dev  # the fuzz build
  vorbis-tools sox  # tools/make-sounds.py encodes the music loops and checks every sound
  ffmpeg  # tools/make-movies.sh encodes the splash and the movie cutscene from our rendered frames
  python3  # the asset scripts under tools/, the include check, and the test that the level scenes match their
           # layouts
  clang-format  # the code's style (.clang-format; docs/adding-a-component.md)
)
packages=("${game_packages[@]}")
if [ "${1:-}" != "--game" ]; then packages+=("${test_packages[@]}"); fi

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
  # dpkg's safe writes are kept: unpacking without its syncs (--force-unsafe-io) would take a third less time on a
  # fresh machine, but a crash during the install could leave the user's system libraries empty (docs/building.md).
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A compiler cache whose size its user has not chosen (a CI machine's root) keeps to 3 GB: with the build trees it
# is what fills a small disk, and one build tree's objects are what a next run finds again.
if command -v ccache >/dev/null 2>&1 && ccache -p | grep -q '^(default) max_size'; then
  ccache --max-size=3G >/dev/null
fi
