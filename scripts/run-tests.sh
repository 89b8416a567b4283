#!/usr/bin/env bash
# Installs what is missing, then builds and tests the project with Qt 5, with Qt 6, and with Qt 5 under
# AddressSanitizer and UndefinedBehaviorSanitizer (leaks included).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

jobs=$(nproc)

run() {
  local build=$1
  shift
  echo "== $build"
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$build" -j"$jobs"
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$jobs"
  # Only that the benchmark runs; its figures are for people to read, and a slow machine fails nothing.
  "$build/bin/kesh-benchmark" --quick
}

run build/qt5 -DQT_MAJOR_VERSION=5
run build/qt6 -DQT_MAJOR_VERSION=6
LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
  run build/asan-qt5 -DQT_MAJOR_VERSION=5 -DKESH_SANITIZE=ON
