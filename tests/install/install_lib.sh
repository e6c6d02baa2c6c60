# SPDX-License-Identifier: MIT
# What the install tests share, sourced with the build folder and the source tree:
#   source install_lib.sh BUILD_DIR SOURCE_DIR
# It makes a work folder (removed at exit), installs the build into $prefix there, and gives
# fail, ok, the kind of libraries the build makes ($shared: 1 or 0) and where they went ($libdir).
build=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() { echo "FAIL $*" >&2; exit 1; }
ok() { echo "ok   $*"; }

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
case "$(cache_value BUILD_SHARED_LIBS)" in
  ON | on | 1 | TRUE | true | YES | yes) shared=1 ;;
  *) shared=0 ;;
esac
cmake_command=$(cache_value CMAKE_COMMAND)
libdir=$prefix/$(cache_value CMAKE_INSTALL_LIBDIR)

"$cmake_command" --install "$build" --prefix "$prefix" >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install"; }

# A program built against the installed package runs with its libraries and nothing of the
# build (installed programs have no run path into the build folder).
export LD_LIBRARY_PATH="$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

source "$(dirname "${BASH_SOURCE[0]}")/receiver_window.sh"
