#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs, with apt-get, the Debian packages a task needs, and only those that are missing:
#   scripts/install-deps.sh demo   what building and running the demo needs (./run.sh)
#   scripts/install-deps.sh        everything: the demo's, and what every build, test,
#                                  benchmark, package and document needs (./test.sh)
set -euo pipefail

DEMO_PACKAGES=(
  cmake ninja-build g++
  qt6-base-dev qt6-qpa-plugins libx11-dev fonts-liberation fontconfig
  # Without a display, the demo runs on a virtual X server and is photographed.
  xvfb xauth xdotool x11-utils imagemagick
)
TEST_PACKAGES=(
  pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  clang-format                     # 14 on Debian 12: the version the tree is formatted with
  qt6-tools-dev libqt6opengl6-dev  # the Qt Designer plugin and QUiLoader (designer/, tests)
  # FixadialItem and the QML module (quick/), its Qt Quick Test, qmllint, and what the QML
  # example imports (examples/qml)
  qt6-declarative-dev qt6-declarative-dev-tools qml6-module-qtqml qml6-module-qtquick
  qml6-module-qtquick-window qml6-module-qttest qml6-module-qtquick-controls
  qml6-module-qtquick-templates qml6-module-qtquick-layouts qml6-module-qtqml-workerscript
  clang libclang-rt-dev valgrind   # the fuzz targets, leak checks
  time                             # /usr/bin/time for bench/startup.sh
  at-spi2-core python3-pyatspi dbus-x11  # the accessibility check on X (tests/e2e)
  doxygen                          # the API documentation (docs/)
  dpkg-dev lintian                 # the Debian packages and their check (tests/package)
  # The Python package (python/) for Debian's /usr/bin/python3: PyQt6 and its .sip files, sip's
  # code generator, Python's headers; uic and pyuic6, and pytest, for its tests.
  python3-pyqt6 pyqt6-dev sip-tools python3-dev pyqt6-dev-tools python3-pytest
)

case "${1:-all}" in
  demo) PACKAGES=("${DEMO_PACKAGES[@]}") ;;
  all) PACKAGES=("${DEMO_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "usage: $0 [demo|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "Not root and no sudo. Run as root: apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
else
  SUDO=
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
