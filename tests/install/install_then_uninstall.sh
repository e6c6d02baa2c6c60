#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The uninstall target takes off every file the install put in place, and nothing else.
#   install_then_uninstall.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/install_lib.sh" "$1" "$2"
installed=$(find "$prefix" -type f -o -type l | wc -l)
[ "$installed" -gt 0 ] || fail "the install put nothing in place"
mkdir -p "$prefix/lib"
echo keep >"$prefix/lib/not-ours.txt"
"$cmake_command" --build "$build" --target uninstall >"$work/uninstall.log" ||
  { cat "$work/uninstall.log" >&2; fail "the uninstall target"; }
left=$(find "$prefix" -type f -o -type l)
[ "$left" = "$prefix/lib/not-ours.txt" ] || fail "after uninstalling, left: $left"
ok "uninstall took off the $installed files the install put in place, and kept another"
