#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed shared libraries as the dynamic linker sees them: each has its SONAME and
# version node, and exports only what its public headers declare. Every exported symbol names
# something in our namespace or the widget's class, and the name it starts with (a class or a
# function of fxd::) is declared in an installed header; nothing of the Qt backend's insides,
# the control's private helpers or the tests' members is there.
# The Designer plugin carries no copy of the widget.
#   install_exported_symbols.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/install_lib.sh" "$1" "$2"
include=$prefix/include
declared=$work/declared.txt
grep -rhoE '\b[A-Za-z_][A-Za-z0-9_]*\b' "$include" | sort -u >"$declared"

check_library() {
  local file=$1 soname=$2 node=$3 own=${4:-'fxd::|FixadialWidget\b'} symbols
  [ -e "$libdir/$file" ] || fail "$file not installed"
  # Read whole (grep -q would stop objdump part-way, which pipefail takes for a failure).
  objdump -p "$libdir/$file" | grep SONAME | grep -q "SONAME *$soname\$" ||
    fail "$file has no SONAME $soname"
  # Without the version node's own symbol.
  symbols=$(nm -DC --defined-only --with-symbol-versions "$libdir/$file" | cut -d' ' -f3- |
    grep -v -x "$node")
  local total wrong_node foreign undeclared
  total=$(echo "$symbols" | wc -l)
  wrong_node=$(echo "$symbols" | grep -v "@@$node\$" || true)
  [ -z "$wrong_node" ] || fail "$file exports symbols outside its version node $node:"$'\n'"$wrong_node"
  # The entity a symbol belongs to: without the version, "typeinfo for" and such, and the
  # arguments.
  local names
  names=$(echo "$symbols" | sed -E "s/@@$node\$//; s/^(typeinfo name for|typeinfo for|vtable for|VTT for|non-virtual thunk to|virtual thunk to|guard variable for) //")
  foreign=$(echo "$names" | grep -v -E "^($own)" || true)
  [ -z "$foreign" ] || fail "$file exports symbols of others:"$'\n'"$(echo "$foreign" | head -20)"
  undeclared=$(echo "$names" | sed -nE 's/^fxd::([A-Za-z_][A-Za-z0-9_]*).*/\1/p' | sort -u |
    comm -23 - "$declared")
  [ -z "$undeclared" ] || fail "$file exports what no installed header declares:"$'\n'"$undeclared"
  ok "$file: SONAME $soname, $total symbols exported under $node, each declared in the installed headers"
}

check_library libfixadial.so libfixadial.so.1 FIXADIAL_1
check_library libfixadial-widget.so libfixadial-widget.so.1 FIXADIAL_WIDGET_1
# The Qt Quick item's library exports the item and the QML module's registration alone.
if [ -e "$libdir/libfixadial-quick.so" ]; then
  check_library libfixadial-quick.so libfixadial-quick.so.1 FIXADIAL_QUICK_1 \
    'FixadialItem\b|qml_register_types_Fixadial\(\)$'
fi

# And the other way round: a function or variable of fxd:: outside any class that the layers
# define (not inline) and keep hidden, while the installed headers declare it, is one a program
# could not link against (a free function, or an operator declared as a friend, without its
# export mark).
code=$work/code.txt
find "$include" -name '*.h' -exec sed 's://.*$::' {} + >"$code"
layers=$(find "$source_dir"/toolkit "$source_dir"/control "$source_dir"/widget -name CMakeLists.txt |
  sed -E "s|^$source_dir/(.*)/CMakeLists.txt$|\1|")
hidden=$(for folder in $layers; do
    find "$build/$folder" -maxdepth 1 -name 'lib*.a' -exec readelf -sW --demangle {} + 2>/dev/null
  done | awk '$5 == "GLOBAL" && $6 == "HIDDEN" && $7 != "UND" { $1 = $2 = $3 = $4 = $5 = $6 = $7 = ""; print }' |
  sed -nE 's/^ *fxd::(operator[^(]*|[A-Za-z_][A-Za-z0-9_]*)(\(.*|$)/\1/p' | sort -u)
missing=$(for name in $hidden; do
    if grep -q -w -F -- "$name" "$code"; then echo "$name"; fi
  done)
[ -z "$missing" ] || fail "declared in the installed headers but not exported:"$'\n'"$missing"
ok "every function and variable of fxd:: the installed headers declare is exported"

# The QML module's plugin uses libfixadial-quick and carries no copy of the item.
qml_plugin=$(find "$prefix" -name 'libfixadialquickplugin.so')
if [ -n "$qml_plugin" ]; then
  objdump -p "$qml_plugin" | grep NEEDED | grep -q 'NEEDED *libfixadial-quick.so.1$' ||
    fail "the QML plugin does not link libfixadial-quick.so.1"
  qml_own=$(nm -DC --defined-only "$qml_plugin" | grep -E ' (fxd::|FixadialItem\b)' || true)
  [ -z "$qml_own" ] || fail "the QML plugin carries its own item:"$'\n'"$(echo "$qml_own" | head)"
  ok "the QML plugin links libfixadial-quick.so.1 and defines nothing of it"
fi

# The Designer plugin uses the widget library, so that a widget it makes is the program's own
# class: it defines nothing of the widget or the class library itself.
[ "$(cache_value FIXADIAL_DESIGNER_PLUGIN)" = ON ] || exit 0
plugin=$(find "$prefix" -name 'libfixadial_designer.so')
[ -n "$plugin" ] || fail "the Designer plugin is not installed"
objdump -p "$plugin" | grep -q 'NEEDED *libfixadial-widget.so.1$' ||
  fail "the Designer plugin does not link libfixadial-widget.so.1"
own=$(nm -DC --defined-only "$plugin" | grep -E ' (fxd::|FixadialWidget\b)' || true)
[ -z "$own" ] || fail "the Designer plugin carries its own widget:"$'\n'"$(echo "$own" | head)"
ok "the Designer plugin links libfixadial-widget.so.1 and defines nothing of it"

