#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang in build-fuzz (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for as long as asked, on a corpus of the build
# folder's own that grows from the seeds in fuzz/corpus/<target>.
#
#   scripts/fuzz.sh [--build-only] [SECONDS] [TARGET...]
#
# SECONDS defaults to 60 per target; TARGET to all of them (fuzz_form_text, fuzz_form_load,
# fuzz_number_text, fuzz_paste, fuzz_widget_properties). Further libFuzzer options go in FUZZ_OPTIONS, e.g. FUZZ_OPTIONS="-jobs=2
# -workers=2". Each run's output is kept in build-fuzz/fuzz/<target>.log, and an input that
# breaks something in build-fuzz/fuzz/artifacts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${FUZZ_BUILD_DIR:-$root/build-fuzz}
build_only=0
if [ "${1:-}" = --build-only ]; then
  build_only=1
  shift
fi
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_form_text fuzz_form_load fuzz_number_text fuzz_paste fuzz_widget_properties)

cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DFIXADIAL_FUZZ=ON -DFIXADIAL_SANITIZE=ON -DFIXADIAL_DESIGNER_PLUGIN=OFF -DFIXADIAL_BENCH=OFF \
  -DFIXADIAL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$dir" --target fuzz -j "${FIXADIAL_JOBS:-$(nproc)}"
[ $build_only = 1 ] && exit 0

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/fuzz/lsan.supp
status=0
for target in "${targets[@]}"; do
  case $target in
    fuzz_number_text) dict=number.dict ;;
    fuzz_paste) dict=paste.dict ;;
    fuzz_widget_properties) dict=widget.dict ;;
    *) dict=form.dict ;;
  esac
  work=$dir/fuzz/corpus/$target
  mkdir -p "$work" "$dir/fuzz/artifacts"
  echo "== $target for $seconds s"
  # shellcheck disable=SC2086
  if ! "$dir/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -dict="$root/fuzz/$dict" -artifact_prefix="$dir/fuzz/artifacts/$target-" \
      -print_final_stats=1 ${FUZZ_OPTIONS:-} "$work" "$root/fuzz/corpus/${target#fuzz_}" \
      >"$dir/fuzz/$target.log" 2>&1; then
    status=1
    echo "$target found something: see $dir/fuzz/$target.log" >&2
  fi
  grep -E '^(#[0-9]+ +DONE|Done [0-9]+ runs|stat::number_of_executed_units|stat::peak_rss_mb)' \
    "$dir/fuzz/$target.log" || true
  tail -n 3 "$dir/fuzz/$target.log" | grep -E 'cov:|ERROR|SUMMARY' || true
done
exit $status
