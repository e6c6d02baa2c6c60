#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs every test: the whole tree with shared libraries and its API documentation;
# again under AddressSanitizer and UndefinedBehaviorSanitizer; again as a Release build with
# static libraries (as a packager would pick, and the static form of the package). Then, where
# clang is installed (the install script installs it), runs each fuzz target for a few seconds.
# Installs what is missing first. FIXADIAL_JOBS sets how many compilers and tests run at once
# (all cores by default).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

run_suite() {
  local dir=$1; shift
  echo "== build $dir"
  scripts/build.sh "$dir" "$@"
  echo "== test $dir"
  (cd "$dir" && ctest --output-on-failure -j "${FIXADIAL_JOBS:-$(nproc)}")
}

# The Python package asked for, so that a missing part stops the build instead of leaving it out.
everything=(-DBUILD_TESTING=ON -DFIXADIAL_DESIGNER_PLUGIN=ON -DFIXADIAL_PYTHON=ON)
run_suite build "${everything[@]}" -DBUILD_SHARED_LIBS=ON -DFIXADIAL_BENCH=ON -DFIXADIAL_DOCS=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan "${everything[@]}" -DFIXADIAL_SANITIZE=ON -DFIXADIAL_BENCH=OFF
run_suite build-release "${everything[@]}" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
  -DFIXADIAL_BENCH=ON

# The fuzz targets, a few seconds each under ASan and UBSan, where clang is there to build them.
if command -v clang++ >/dev/null 2>&1; then
  echo "== build build-fuzz"
  scripts/fuzz.sh --build-only
  echo "== test build-fuzz"
  (cd build-fuzz && ctest --output-on-failure -L fuzz)
fi
