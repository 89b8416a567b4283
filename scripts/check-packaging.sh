#!/usr/bin/env bash
# Checks that a built configuration can be shipped, as a player team would take it:
#  1. installs it into a scratch prefix, builds examples/ against that prefix alone and runs the example host
#     headless: it loads the installed plug-in, calls startup() and prints the menu state, with the demo's
#     stand-in services and with the example's skeleton services;
#  2. builds the Debian packages, checks each with lintian (errors fail), extracts them into a scratch root
#     and runs the same examples against that tree, then the demo player's tour from it (a moved tree).
# Nothing built against the installed files may refer to the source or build tree.
#
#   scripts/check-packaging.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD
build=$(realpath "$1")
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kesh-packaging.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# The example is built from a copy, so that nothing can point back into the project.
cp -r examples "$scratch/examples"
# The stand-in services keep their account file in the user's data folder.
mkdir -m 700 "$scratch/runtime"
export QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime"

# Builds the examples against the installed tree at `prefix` and runs the host twice: with the demo's plug-in
# folder (the stand-in services answer from their thread), and with the plug-in's own folder beside the
# skeleton services built here (they answer inside each call).
run_example() {
  local prefix=$1 name=$2
  local example="$scratch/example-$name"
  echo "-- example against the $name tree"
  cmake -S "$scratch/examples" -B "$example" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$example" -j"$(nproc)" >/dev/null
  if grep -rqsF "$project" "$example"; then
    echo "the example built against the $name tree refers to $project:" >&2
    grep -rlsF "$project" "$example" >&2
    exit 1
  fi
  host "$example" "$prefix/$libdir/orbel-player-demo/plugins"
  host "$example" "$prefix/$libdir/orbel-player/plugins" "$example/services-skeleton"
}

host() {
  local example=$1
  shift
  "$example/minimal-host/minimal-host" "$@" | tee "$example/output"
  grep -qx "menu: Register This Computer... shown, Deregister This Computer... hidden" "$example/output"
}

echo "== install $build"
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
run_example "$scratch/prefix" installed

echo "== packages of $build"
rm -rf "$build/packages"
cmake --build "$build" --target packages >/dev/null
for package in "$build"/packages/*.deb; do
  echo "-- $(basename "$package")"
  dpkg-deb --field "$package" Package Version Section Priority Depends Provides Conflicts
  lintian --fail-on error "$package"
  dpkg-deb -x "$package" "$scratch/root"
done
run_example "$scratch/root/usr" extracted
echo "-- demo player tour from the extracted tree"
"$scratch/root/usr/bin/demo-player" --tour --delay 0 --language pseudo \
  >"$scratch/tour.log" || { cat "$scratch/tour.log"; exit 1; }
tail -n 1 "$scratch/tour.log"
