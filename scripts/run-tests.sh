#!/usr/bin/env bash
# Installs what is missing, then builds and tests the project with Qt 5 and with Qt 6.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

jobs=$(nproc)
for qt in 5 6; do
  build="build/qt$qt"
  echo "== Qt $qt: $build"
  cmake -S . -B "$build" -DQT_MAJOR_VERSION="$qt" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" -j"$jobs"
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$jobs"
done
