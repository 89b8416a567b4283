#!/usr/bin/env bash
# Builds the Debian packages as a distribution builds them, and checks that they can be shipped, as a player
# team would take them:
#  1. configures BUILD_DIR as Debian's packaging tools configure a CMake project: build type None, with the
#     compiler and linker flags of dpkg-buildflags and every hardening feature on (CPPFLAGS joined to CXXFLAGS,
#     as debhelper does), and the tests off (BUILD_TESTING=OFF). The toolkit's test module cannot be found
#     there, and no compile command may name a folder of the toolkit's private headers but the one the dialog
#     kit's Wayland source needs (see below and the README).
#     Builds it, and installs the plug-in component alone into a scratch prefix;
#  2. installs the whole build into a scratch prefix, builds examples/ against that prefix alone and runs the
#     example host headless: it loads the installed plug-in, calls startup() and prints the menu state, with
#     the demo's stand-in services and with the example's skeleton services;
#  3. builds the Debian packages, checks each with lintian (errors and warnings fail, and so does any note below
#     them but the ones the README explains), extracts them into a scratch root and runs the same examples
#     against that tree, then the demo player's tour from it (a moved tree).
# Nothing built against the installed files may refer to the source or build tree.
#
# Usage: scripts/check-packaging.sh BUILD_DIR [CMAKE_ARGUMENT...]
#   BUILD_DIR        the build folder, made if missing; a relative path is taken from the current folder. It may
#                    be neither the project's folder nor /.
#   CMAKE_ARGUMENT   passed on to CMake when it configures BUILD_DIR, such as -DQT_MAJOR_VERSION=5
set -euo pipefail

usage() {
  if [ $# -gt 0 ]; then echo "check-packaging.sh: $1" >&2; fi
  sed -n '/^# Usage:/,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0" >&2
  exit 2
}
case ${1:-} in
  '') usage "no build folder given" ;;
  -*) usage "the build folder comes first, before $1" ;;
esac
build=$(realpath -m -- "$1")
shift
cd "$(dirname "$0")/.."
project=$PWD
if [ "$build" = / ] || [ "$build" = "$(pwd -P)" ]; then
  usage "$build cannot be the build folder"
elif [ -e "$build" ] && [ ! -d "$build" ]; then
  usage "$build is not a folder"
fi
source scripts/compiler-cache.sh
# Libraries go to Debian's multiarch folder, whatever the toolkit's CMake files may have settled.
libdir=lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)

# The informational and pedantic notes that stay on purpose; the README says why.
expected_notes=binary-has-unneeded-section,hardening-no-fortify-functions,repeated-path-segment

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

echo "== $build as a packager builds it"
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
ldflags=$(flags LDFLAGS)
cmake --no-warn-unused-cli -S . -B "$build" "${compiler_cache[@]}" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$(flags CXXFLAGS) $(flags CPPFLAGS)" -DCMAKE_C_FLAGS="$(flags CFLAGS) $(flags CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt5Test=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" >/dev/null
# A private header folder is a module's folder with the toolkit's version under it, such as QtGui/5.15.8. One
# source may reach one of them: the dialog kit's WaylandNative.cpp, the platform abstraction's folder (QtGui/<version>/
# QtGui, for qpa/qplatformnativeinterface.h), the only way Qt 5.15 and 6.4 hand out a window's Wayland surface.
private=$(python3 - "$build/compile_commands.json" <<'PYTHON'
import json, re, sys
for entry in json.load(open(sys.argv[1])):
    for folder in sorted(set(re.findall(r'[^ "]*/Qt[A-Za-z]+/[0-9]+\.[0-9]+\.[0-9]+[^ "]*', entry["command"]))):
        if not (entry["file"].endswith("/dialogkit/WaylandNative.cpp")
                and re.search(r'/QtGui/[0-9.]+/QtGui$', folder)):
            print(entry["file"], folder)
PYTHON
)
if [ -n "$private" ]; then
  echo "a packager's build reaches the toolkit's private headers in:" >&2
  echo "$private" >&2
  exit 1
fi
cmake --build "$build" -j"$(nproc)" >/dev/null
cmake --install "$build" --component plugin --prefix "$scratch/plugin" >/dev/null
for file in libKeshAccountViewPlugin.so KeshAccountViewPlugin.json; do
  if [ ! -f "$scratch/plugin/$libdir/orbel-player/plugins/$file" ]; then
    echo "the plug-in component lacks $file" >&2
    exit 1
  fi
done
echo "-- the plug-in component installs $(cd "$scratch/plugin" && find . -type f | sort | tr '\n' ' ')"

echo "== install $build"
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
run_example "$scratch/prefix" installed

echo "== packages of $build"
rm -rf "$build/packages"
cmake --build "$build" --target packages >/dev/null
for package in "$build"/packages/*.deb; do
  echo "-- $(basename "$package")"
  dpkg-deb --field "$package" Package Version Section Priority Depends Provides Conflicts
  lintian --display-info --pedantic --fail-on error,warning,info,pedantic --suppress-tags "$expected_notes" \
    "$package"
  dpkg-deb -x "$package" "$scratch/root"
done
run_example "$scratch/root/usr" extracted
echo "-- demo player tour from the extracted tree"
"$scratch/root/usr/bin/demo-player" --tour --delay 0 --language pseudo \
  >"$scratch/tour.log" || { cat "$scratch/tour.log"; exit 1; }
tail -n 1 "$scratch/tour.log"
