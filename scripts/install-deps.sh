#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests, the demo player, the packaging and the checks need.
# Idempotent: packages already present are left alone, and apt is not touched when nothing is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qtbase5-dev qttools5-dev qttools5-dev-tools
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgl-dev
  qtbase5-private-dev qt6-base-private-dev
  libboost-thread-dev libsodium-dev
  clang-format valgrind python3
  clang ccache
  lintian file
  # The real-desktop test: an X server, key presses, the accessibility bus and a client of it, pictures.
  xvfb x11-utils xdotool dbus-daemon libglib2.0-bin at-spi2-core python3-pyatspi imagemagick
  # ... and a real screen reader in it, speaking through a speech server into no sound device.
  orca speech-dispatcher speech-dispatcher-espeak-ng
)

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
