#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package as a build without CMake takes it (make, qmake, Meson): installed into a
# temporary prefix, the receiver example compiled and linked by hand with what
# `pkg-config fixadial-widget` says and through qmake's PKGCONFIG, and a program of the class
# library alone with what `pkg-config fixadial` says; each runs.
#   install_pkg_config_example.sh BUILD_DIR SOURCE_DIR CXX
set -euo pipefail
source "$(dirname "$0")/install_lib.sh" "$1" "$2"
cxx=$3
export PKG_CONFIG_PATH="$libdir/pkgconfig"
static=()
[ "$shared" = 1 ] || static=(--static)

for module in fixadial fixadial-widget; do
  [ -f "$libdir/pkgconfig/$module.pc" ] || fail "no $module.pc installed"
  version=$(pkg-config --modversion "$module") || fail "pkg-config does not read $module.pc"
  [ "$version" = "$(cache_value CMAKE_PROJECT_VERSION)" ] || fail "$module.pc says version $version"
  case "$(pkg-config --cflags "$module")" in
    *"$prefix"*) ;;
    *) fail "$module.pc does not point into the prefix it was installed in" ;;
  esac
done
ok "fixadial.pc and fixadial-widget.pc: version $version, relocated with the prefix"

# shellcheck disable=SC2207
widget_flags=($(pkg-config "${static[@]}" --cflags --libs fixadial-widget))
"$cxx" -std=c++20 -fPIC -o "$work/receiver" "$source_dir"/examples/receiver/*.cpp \
  "${widget_flags[@]}" 2>"$work/receiver.log" || { cat "$work/receiver.log" >&2; fail "building the example with pkg-config"; }
ok "the example builds with pkg-config fixadial-widget alone: ${widget_flags[*]}"
check_receiver_window "$work/receiver"

# The control without Qt: made without a window, it formats its value as it shows it.
cat >"$work/control.cpp" <<'CPP'
#include <cstdio>
#include <cstring>

#include <fixadial/Version.h>
#include <fixadial/control/Fixadial.h>

int main() {
    if (std::strcmp(fxd::LibraryVersionString(), FIXADIAL_VERSION_STRING) != 0) return 2;
    fxd::TFixadial control(nullptr);
    control.SetDecimals(2);
    control.SetThousandSeparator(',');
    control.SetValue(1234.5);
    std::puts(control.Text().c_str());
    return 0;
}
CPP
# shellcheck disable=SC2207
control_flags=($(pkg-config "${static[@]}" --cflags --libs fixadial))
"$cxx" -std=c++20 -o "$work/control" "$work/control.cpp" "${control_flags[@]}" \
  2>"$work/control.log" || { cat "$work/control.log" >&2; fail "building a program of the control with pkg-config"; }
shown=$("$work/control") || fail "the control's program failed ($?)"
[ "$shown" = "1,234.50" ] || fail "the control shows '$shown', not 1,234.50"
# The libraries' names, not their paths: a temporary folder's random name may hold "qt".
if ldd "$work/control" | awk '{print $1}' | grep -q -i qt; then
  fail "a program of the control alone links Qt"
fi
ok "a program of the control alone builds with pkg-config fixadial, needs no Qt, and shows $shown"

# qmake, through its pkg-config support: CONFIG += link_pkgconfig, PKGCONFIG += fixadial-widget.
mkdir -p "$work/qmake"
cp "$source_dir"/examples/receiver/*.cpp "$source_dir"/examples/receiver/*.h "$work/qmake/"
cat >"$work/qmake/receiver.pro" <<PRO
QT += widgets
CONFIG += c++20 link_pkgconfig
PKGCONFIG += fixadial-widget
SOURCES += main.cpp ReceiverWindow.cpp
HEADERS += ReceiverWindow.h
PRO
# qmake never asks pkg-config for a static library's own dependencies: name them.
if [ "$shared" = 0 ]; then echo 'PKGCONFIG += x11' >>"$work/qmake/receiver.pro"; fi
(cd "$work/qmake" && qmake6 receiver.pro && make -j"$(nproc)") >"$work/qmake.log" 2>&1 ||
  { cat "$work/qmake.log" >&2; fail "building the example with qmake"; }
ok "the example builds with qmake and PKGCONFIG += fixadial-widget"
check_receiver_window "$work/qmake/receiver"
