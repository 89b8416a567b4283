#!/usr/bin/env bash
# The main job: installs what is missing for it, builds the Qt 5 configuration without the tests and starts
# the demo player. With a display its window opens; without one it walks every account flow on the offscreen
# platform and saves a picture of each dialog into build/tour. Further arguments go to the demo player.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh demo
source scripts/compiler-cache.sh

cmake -S . -B build/qt5 -DBUILD_TESTING=OFF "${compiler_cache[@]}"
cmake --build build/qt5 -j2

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/qt5/bin/demo-player "$@"
fi
exec build/qt5/bin/demo-player --tour build/tour "$@"
