#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every installed header compiles on its own, with nothing on the include path but the prefix
# (and Qt's headers for those that use Qt): no installed header reaches a private one, a header
# of the build, or a header it does not include itself. No private header is installed.
#   install_headers_stand_alone.sh BUILD_DIR SOURCE_DIR CXX
set -euo pipefail
source "$(dirname "$0")/install_lib.sh" "$1" "$2"
cxx=$3
include=$prefix/include
[ -d "$include/fixadial" ] || fail "no include/fixadial installed"
private=$(find "$include" -name '*_p.h')
[ -z "$private" ] || fail "private headers installed: $private"

qt_flags=$(pkg-config --cflags Qt6Widgets)
# The Qt Quick item's header needs Qt Quick's.
if [ -d "$include/fixadial/quick" ]; then qt_flags="$qt_flags $(pkg-config --cflags Qt6Quick)"; fi
check_header() {
  local header=$1 flags=()
  # shellcheck disable=SC2206
  if grep -q '#include <Q' "$include/$header"; then flags=($qt_flags); fi
  echo "#include <$header>" |
    "$cxx" -std=c++20 -fPIC -fsyntax-only -Wall -Wextra -Werror -x c++ - -I"$include" "${flags[@]}" \
      >"$work/${header//\//_}.log" 2>&1 || { echo "$header"; cat "$work/${header//\//_}.log"; }
}
export -f check_header
export include work qt_flags cxx
headers=$(cd "$include" && find fixadial -name '*.h' | sort)
count=$(echo "$headers" | wc -l)
failures=$(echo "$headers" | xargs -P "$(nproc)" -I{} bash -c 'check_header {}')
[ -z "$failures" ] || fail "headers that do not compile on their own:"$'\n'"$failures"
ok "each of the $count installed headers compiles on its own, warning-free"
