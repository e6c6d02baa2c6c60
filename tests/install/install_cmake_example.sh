#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package as a CMake user takes it: installed into a temporary prefix, examples/receiver
# configured as a project of its own against that prefix alone (find_package(Fixadial 1.1
# COMPONENTS Widget)), built, and run.
#   install_cmake_example.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/install_lib.sh" "$1" "$2"

config=$(find "$prefix" -name FixadialConfig.cmake)
[ -n "$config" ] || fail "no FixadialConfig.cmake installed"
config_dir=$(dirname "$config")
for file in FixadialConfigVersion.cmake FixadialControlTargets.cmake FixadialWidgetTargets.cmake; do
  [ -f "$config_dir/$file" ] || fail "no $file beside the config"
done
[ -f "$prefix/share/doc/fixadial/LICENSE" ] || fail "the licence is not installed"
if [ "$shared" = 1 ]; then
  for library in libfixadial.so.1 libfixadial-widget.so.1; do
    [ -e "$libdir/$library" ] || fail "$library not installed"
  done
else
  for library in libfixadial.a libfixadial-widget.a; do
    [ -e "$libdir/$library" ] || fail "$library not installed"
  done
fi
ok "installed: $(cd "$prefix" && find . -type f | wc -l) files, $([ "$shared" = 1 ] && echo shared || echo static) libraries"

# The example on its own: nothing of the source tree or the build but the installed package.
cp -r "$source_dir/examples/receiver" "$work/receiver"
"$cmake_command" -S "$work/receiver" -B "$work/receiver-build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON >"$work/configure.log" ||
  { cat "$work/configure.log" >&2; fail "configuring the example"; }
found=$(sed -n 's/^Fixadial_DIR:PATH=//p' "$work/receiver-build/CMakeCache.txt")
case "$found" in
  "$prefix"/*) ok "find_package(Fixadial 1.1 COMPONENTS Widget) found $found" ;;
  *) fail "find_package found the package at '$found', not in the prefix" ;;
esac
"$cmake_command" --build "$work/receiver-build" >"$work/build.log" ||
  { cat "$work/build.log" >&2; fail "building the example"; }
ok "the example builds against the installed package"
check_receiver_window "$work/receiver-build/fixadial_receiver"

# A project that asks only for the control needs nothing of Qt, and one that asks for a part
# the package does not have is told so.
mkdir -p "$work/components"
cat >"$work/components/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.22)
project(components LANGUAGES CXX)
find_package(Fixadial 1.1 REQUIRED COMPONENTS Control)
if(TARGET Qt6::Core)
  message(FATAL_ERROR "asking for the control found Qt")
endif()
find_package(Fixadial 1.1 QUIET COMPONENTS Control Nonesuch)
if(Fixadial_FOUND)
  message(FATAL_ERROR "a part the package lacks was found")
endif()
find_package(Fixadial 1.1 REQUIRED COMPONENTS Widget Control)
foreach(target Fixadial::Control Fixadial::Widget Fixadial::Forms Fixadial::Qt)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "no ${target}")
  endif()
endforeach()
CMAKE
"$cmake_command" -S "$work/components" -B "$work/components-build" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON \
  >"$work/components.log" 2>&1 || { cat "$work/components.log" >&2; fail "the package's components"; }
ok "COMPONENTS Control needs no Qt; an unknown part is not found; Widget and Control, and the 1.0 names, are there"
