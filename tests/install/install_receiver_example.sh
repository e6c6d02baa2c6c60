#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a temporary prefix, configures and builds examples/receiver as a
# CMake project of its own against that prefix alone, runs it on Qt's offscreen platform and
# checks that its window shows the control.
#   install_receiver_example.sh CMAKE BUILD_DIR SOURCE_DIR
set -euo pipefail
cmake=$1
build=$2
source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() { echo "FAIL $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install"; }

# Headers under one include root, the archives, the package config with its version file.
config=$(find "$prefix" -name FixadialConfig.cmake)
[ -n "$config" ] || fail "no FixadialConfig.cmake installed"
[ -f "$(dirname "$config")/FixadialConfigVersion.cmake" ] || fail "no version file"
for header in widget/FixadialWidget.h control/Fixadial.h controls/WinControl.h qt/QtBackend.h; do
  [ -f "$prefix/include/fixadial/$header" ] || fail "include/fixadial/$header not installed"
done
[ -n "$(find "$prefix" -name libfixadial_widget.a)" ] || fail "libfixadial_widget.a not installed"
echo "ok   installed: $(cd "$prefix" && find . -type f | wc -l) files"

# The example on its own: nothing of the source tree or the build but the installed package.
cp -r "$source/examples/receiver" "$work/receiver"
"$cmake" -S "$work/receiver" -B "$work/receiver-build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON >"$work/configure.log" ||
  { cat "$work/configure.log" >&2; fail "configuring the example"; }
found=$(sed -n 's/^Fixadial_DIR:PATH=//p' "$work/receiver-build/CMakeCache.txt")
case "$found" in
  "$prefix"/*) echo "ok   find_package(Fixadial 1.0) found $found" ;;
  *) fail "find_package found the package at '$found', not in the prefix" ;;
esac
"$cmake" --build "$work/receiver-build" >"$work/build.log" ||
  { cat "$work/build.log" >&2; fail "building the example"; }
echo "ok   the example builds against the installed package"

# Its window, as it shows on the offscreen platform.
shot=$work/receiver.png
QT_QPA_PLATFORM=offscreen "$work/receiver-build/fixadial_receiver" --screenshot "$shot" ||
  fail "the example did not run"
[ -s "$shot" ] || fail "no picture of the window"
size=$(identify -format '%w %h' "$shot")
read -r width height <<<"$size"
[ "$width" -ge 200 ] && [ "$height" -ge 100 ] || fail "the window is only $size"
# The focused control marks its active digit with a pure blue box, a digit's cell wide and
# high; nothing else in the window is that blue.
box=$(convert "$shot" -fill black +opaque 'rgb(0,0,255)' -fill white -opaque 'rgb(0,0,255)' \
  -trim -format '%w %h %X %Y' info: 2>/dev/null || true)
read -r box_width box_height box_x box_y <<<"$box"
[ -n "${box_height:-}" ] && [ "$box_width" -ge 6 ] && [ "$box_height" -ge 12 ] &&
  [ "$box_width" -lt 60 ] && [ "$box_height" -lt 80 ] ||
  fail "no active-digit box of the control in the window (blue area: '$box')"
echo "ok   the window ($size) shows the control's active digit: ${box_width}x$box_height at $box_x,$box_y"
