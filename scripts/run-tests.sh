#!/usr/bin/env bash
# Installs what is missing, then builds and tests the project with Qt 5 (GCC), with Qt 6 (Clang, so that what
# only one compiler accepts is caught), and with Qt 5 under AddressSanitizer and UndefinedBehaviorSanitizer
# (leaks included). For Qt 5 and for Qt 6 it also builds the Debian packages as a distribution does, in a build
# of their own with Debian's hardening flags and the tests off, and checks them (scripts/check-packaging.sh).
# Prints how long each step and the whole command took.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS

./scripts/install-deps.sh
source scripts/compiler-cache.sh

jobs=$(nproc)
timings=()

timed() {
  local label=$1
  shift
  local start=$SECONDS
  "$@"
  timings+=("$(printf '%-28s %5d s' "$label" $((SECONDS - start)))")
}

run() {
  local build=$1
  shift
  echo "== $build"
  # The tests on, also where the demo command configured the same folder without them.
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON "${compiler_cache[@]}" "$@"
  cmake --build "$build" -j"$jobs"
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$jobs"
  # Only that the benchmark runs; its figures are for people to read, and a slow machine fails nothing.
  "$build/bin/kesh-benchmark" --quick
}

timed "build/qt5 (GCC)" run build/qt5 -DQT_MAJOR_VERSION=5
timed "build/qt5-package (GCC)" ./scripts/check-packaging.sh build/qt5-package -DQT_MAJOR_VERSION=5
timed "build/qt6 (Clang)" run build/qt6 -DQT_MAJOR_VERSION=6 -DCMAKE_CXX_COMPILER=clang++
timed "build/qt6-package (GCC)" ./scripts/check-packaging.sh build/qt6-package -DQT_MAJOR_VERSION=6
LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
  timed "build/asan-qt5 (GCC)" run build/asan-qt5 -DQT_MAJOR_VERSION=5 -DKESH_SANITIZE=ON

echo "== time"
printf '%s\n' "${timings[@]}"
printf '%-28s %5d s\n' "total" $((SECONDS - started))
