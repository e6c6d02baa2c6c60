#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Python package as a user of the installed package takes it: installed into a temporary
# prefix, found there by the build's Python with PYTHONPATH alone (and the loader's path for
# the libraries, as any program of the prefix), its files in Debian's layout, its version the
# installed version header's, and the widget's tests and the .ui forms run against it.
#   install_python_package.sh BUILD_DIR SOURCE_DIR [VAR=value...]
# VAR=value: the environment every Python run takes (a sanitizer build's preload).
set -euo pipefail
source "$(dirname "$0")/install_lib.sh" "$1" "$2"
shift 2
python_environment=("$@")

python=$(cache_value FIXADIAL_PYTHON_EXECUTABLE)
site=$prefix/$(cache_value FIXADIAL_PYTHON_INSTALL_DIR)
version=$(sed -n 's/^#define FIXADIAL_VERSION_STRING "\(.*\)"$/\1/p' \
  "$prefix/include/fixadial/Version.h")
[ -n "$version" ] || fail "no FIXADIAL_VERSION_STRING in the installed fixadial/Version.h"

for file in fixadial/__init__.py fixadial/_fixadial.abi3.so fixadial/_fixadial.pyi \
    fixadial/py.typed fixadial/widget/__init__.py fixadial/widget/FixadialWidget.py \
    "fixadial-$version.dist-info/METADATA" "fixadial-$version.dist-info/LICENSE"; do
  [ -f "$site/$file" ] || fail "$file is not installed in $site"
done
cmp -s "$site/fixadial-$version.dist-info/LICENSE" "$source_dir/LICENSE" ||
  fail "the installed licence is not LICENSE"
# Nothing of PyQt6's own: a PyQt6/__init__.py beside it would hide the real PyQt6.
shipped=$(cd "$prefix" && find . -path '*PyQt6*')
[ -z "$shipped" ] || fail "the install holds files of PyQt6's: $shipped"
ok "installed in $site: the package, its stubs, the module for uic and the licence"

run_python() {
  env PYTHONPATH="$site" PYTHONDONTWRITEBYTECODE=1 QT_QPA_PLATFORM=offscreen \
    "${python_environment[@]}" "$python" "$@"
}
read -r found found_version < <(run_python -c \
  'import fixadial; print(fixadial.__file__, fixadial.__version__)') ||
  fail "$python cannot import the installed package"
[ "$found" = "$site/fixadial/__init__.py" ] || fail "import fixadial found $found"
[ "$found_version" = "$version" ] ||
  fail "fixadial.__version__ is $found_version, the installed header's $version"
ok "import fixadial: $found, version $found_version"

if [ "$shared" = 1 ]; then
  linked=$(ldd "$site/fixadial/_fixadial.abi3.so" | grep 'libfixadial')
  echo "$linked" | grep -q -v "$libdir" && fail "the module links libraries from elsewhere: $linked"
  ok "the module links the prefix's libraries: $(echo "$linked" | awk '{print $1}' | xargs)"
fi

FIXADIAL_SOURCE_DIR="$source_dir" FIXADIAL_VERSION_HEADER="$prefix/include/fixadial/Version.h" \
  run_python -m pytest -p no:cacheprovider -q "$source_dir/tests/python/test_properties.py" \
  "$source_dir/tests/python/test_ui_files.py" >"$work/pytest.log" 2>&1 ||
  { cat "$work/pytest.log" >&2; fail "the Python tests against the installed package"; }
ok "the interface and .ui tests against the installed package: $(tail -n 1 "$work/pytest.log")"
