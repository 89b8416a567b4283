#!/usr/bin/env bash
# Installs the Debian packages the project needs: with `demo`, only what building and running the demo player
# needs (scripts/run-demo.sh); with no argument, also everything the tests, the packaging and the checks use
# (scripts/run-tests.sh). Idempotent: packages already present are left alone, and apt is not touched when
# nothing is missing.
set -euo pipefail

demo=(
  build-essential cmake pkg-config ccache python3
  qtbase5-dev qttools5-dev qttools5-dev-tools
  libboost-thread-dev libsodium-dev
  # A minimal system has no font at all; the condensed face stands in for the player's dialog font.
  fonts-dejavu-core fonts-dejavu-extra
)

tests=(
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgl-dev
  qtbase5-private-dev qt6-base-private-dev
  clang clang-format valgrind
  lintian file
  # The real-desktop test: an X server, key presses, the accessibility bus and a client of it, pictures.
  xvfb x11-utils xdotool dbus-daemon libglib2.0-bin at-spi2-core python3-pyatspi imagemagick
  # ... a window manager, which places, stacks and focuses the dialogs as on a user's desktop, and a real
  # screen reader, speaking through a speech server into no sound device.
  openbox orca speech-dispatcher speech-dispatcher-espeak-ng
  # The dialogs on Wayland: the client library and its protocol generator, the toolkit's Wayland platforms,
  # and the real-desktop test under KWin (with its title bars and its fake-input protocol) and GNOME Shell
  # (whose remote-desktop input needs PipeWire).
  libwayland-dev wayland-protocols qt6-wayland qtwayland5
  kwin-wayland kwin-style-breeze plasma-wayland-protocols gnome-shell pipewire wireplumber
)

case "${1:-}" in
  demo) packages=("${demo[@]}") ;;
  "") packages=("${demo[@]}" "${tests[@]}") ;;
  *)
    echo "usage: $0 [demo]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
