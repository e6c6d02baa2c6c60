#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian packages as a distribution would ship them: made by CPack from the build, checked
# by lintian (no error), their names, contents and dependencies as they should be, and then
# unpacked into a temporary root (dpkg-deb -x, nothing installed on the machine), where the
# receiver example is built against what they hold alone and run.
# With the Python package built, python3-fixadial too, imported from the unpacked root.
#   debian_packages.sh BUILD_DIR SOURCE_DIR [VAR=value...]
# VAR=value: the environment a Python run takes (a sanitizer build's preload).
set -euo pipefail
build=$1
source_dir=$2
shift 2
python_environment=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL $*" >&2; exit 1; }
ok() { echo "ok   $*"; }
source "$source_dir/tests/install/receiver_window.sh"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
cmake_command=$(sed -n 's/^CMAKE_COMMAND:[A-Z]*=//p' "$build/CMakeCache.txt")

(cd "$build" && cpack --config CPackConfig.cmake -G DEB -B "$work/debs") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
deb() { echo "$work/debs/$1_${version}_$2.deb"; }
expected=(libfixadial1:amd64 libfixadial-widget1:amd64 libfixadial-quick1:amd64
          libfixadial-dev:amd64 fixadial-designer-plugin:amd64)
if grep -q '^FIXADIAL_DOCS:BOOL=ON' "$build/CMakeCache.txt"; then expected+=(fixadial-doc:all); fi
with_python=0
if grep -q '^FIXADIAL_PYTHON:BOOL=ON' "$build/CMakeCache.txt"; then
  with_python=1
  expected+=(python3-fixadial:amd64)
fi
for entry in "${expected[@]}"; do
  [ -f "$(deb "${entry%%:*}" "${entry##*:}")" ] || fail "no package ${entry%%:*} (${entry##*:})"
done
made=$(find "$work/debs" -maxdepth 1 -name '*.deb' | wc -l)
[ "$made" -eq "${#expected[@]}" ] || fail "$made packages made, ${#expected[@]} expected"
ok "CPack made ${expected[*]%%:*}"

# lintian: every error fails; warnings are shown.
lintian --tag-display-limit 0 "$work"/debs/*.deb >"$work/lintian.log" 2>&1 || true
grep -v 'running with root privileges' "$work/lintian.log" || true
if grep -q '^E:' "$work/lintian.log"; then fail "lintian reports errors"; fi
ok "lintian: no error, $(grep -c '^W:' "$work/lintian.log" || true) warnings"

depends() { dpkg-deb -f "$(deb "$1" amd64)" Depends; }
expect_depends() {
  local package=$1; shift
  local dependency
  for dependency in "$@"; do
    depends "$package" | grep -q -F "$dependency" ||
      fail "$package does not depend on $dependency: $(depends "$package")"
  done
}
expect_depends libfixadial-widget1 "libfixadial1 (= $version)" libqt6widgets6
expect_depends libfixadial-dev "libfixadial1 (= $version)" "libfixadial-widget1 (= $version)" qt6-base-dev
expect_depends fixadial-designer-plugin "libfixadial-widget1 (= $version)"
expect_depends libfixadial-quick1 "libfixadial1 (= $version)" libqt6quick6
if depends libfixadial1 | grep -q -i qt; then fail "libfixadial1 depends on Qt: $(depends libfixadial1)"; fi
ok "dependencies: the widget and the plugin on our libraries at this version, libfixadial1 on no Qt"
if [ "$with_python" = 1 ]; then
  expect_depends python3-fixadial "libfixadial-widget1 (= $version)" python3-pyqt6 \
    python3-pyqt6.sip libqt6widgets6
  ok "python3-fixadial depends on the widget's package at this version and on PyQt6"
fi

root=$work/root
for entry in "${expected[@]}"; do
  dpkg-deb -x "$(deb "${entry%%:*}" "${entry##*:}")" "$root"
  [ -f "$root/usr/share/doc/${entry%%:*}/copyright" ] || fail "${entry%%:*} has no copyright file"
done
expect_file() { [ -e "$root/$1" ] || fail "$1 is in no package"; }
for file in usr/lib/libfixadial.so.1 usr/lib/libfixadial-widget.so.1 usr/lib/libfixadial.so \
    usr/lib/libfixadial-quick.so.1 usr/include/fixadial/quick/FixadialItem.h \
    usr/include/fixadial/widget/FixadialWidget.h usr/include/fixadial/Version.h \
    usr/lib/cmake/Fixadial/FixadialConfig.cmake usr/lib/pkgconfig/fixadial-widget.pc; do
  expect_file "$file"
done
plugin=$(find "$root" -name libfixadial_designer.so)
case "$plugin" in
  "$root"/usr/lib/*/qt6/plugins/designer/libfixadial_designer.so) ;;
  *) fail "the Designer plugin is not in Qt's plugin folder: '$plugin'" ;;
esac
module=$(find "$root" -path '*/qml/Fixadial/qmldir')
case "$module" in
  "$root"/usr/lib/*/qt6/qml/Fixadial/qmldir) ;;
  *) fail "the QML module is not in Qt's QML folder: '$module'" ;;
esac
ok "unpacked: the libraries, headers, CMake package, pkg-config files, the plugin and the QML module in place"

if [ "$with_python" = 1 ]; then
  site=usr/lib/python3/dist-packages
  for file in "$site/fixadial/__init__.py" "$site/fixadial/_fixadial.abi3.so" \
      "$site/fixadial/_fixadial.pyi" "$site/fixadial/widget/FixadialWidget.py" \
      "$site/fixadial-$version.dist-info/METADATA"; do
    expect_file "$file"
  done
  [ -e "$root/$site/PyQt6" ] && fail "python3-fixadial ships a PyQt6 folder"
  python=$(sed -n 's/^FIXADIAL_PYTHON_EXECUTABLE:[A-Z]*=//p' "$build/CMakeCache.txt")
  imported=$(env PYTHONPATH="$root/$site" LD_LIBRARY_PATH="$root/usr/lib" \
    QT_QPA_PLATFORM=offscreen PYTHONDONTWRITEBYTECODE=1 "${python_environment[@]}" "$python" -c \
    'import fixadial, PyQt6.QtWidgets as w; a = w.QApplication([]); print(fixadial.__file__, fixadial.__version__, fixadial.FixadialWidget(decimals=3).decimals())') ||
    fail "the unpacked python3-fixadial does not import"
  [ "$imported" = "$root/$site/fixadial/__init__.py $version 3" ] ||
    fail "the unpacked package imported as '$imported'"
  ok "python3-fixadial imports from the unpacked root, version $version"
fi

cp -r "$source_dir/examples/receiver" "$work/receiver"
"$cmake_command" -S "$work/receiver" -B "$work/receiver-build" -G Ninja \
  -DCMAKE_PREFIX_PATH="$root/usr" -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON \
  >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; fail "configuring the example"; }
found=$(sed -n 's/^Fixadial_DIR:PATH=//p' "$work/receiver-build/CMakeCache.txt")
case "$found" in
  "$root"/*) ;;
  *) fail "the example found the package at '$found', not in the unpacked packages" ;;
esac
"$cmake_command" --build "$work/receiver-build" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log" >&2; fail "building the example"; }
ok "the example builds against the unpacked packages alone"
LD_LIBRARY_PATH="$root/usr/lib" check_receiver_window "$work/receiver-build/fixadial_receiver"
linked=$(LD_LIBRARY_PATH="$root/usr/lib" ldd "$work/receiver-build/fixadial_receiver" | grep fixadial)
echo "$linked" | grep -q -v "$root" && fail "the example runs with libraries from elsewhere: $linked"
ok "it runs with the packages' libraries"
