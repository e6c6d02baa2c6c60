#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The demo's start to its first frame beside a bare Qt window of the same size (the peer), and
# beside that window with one line of text (which loads the fonts as the demo must): each
# started RUNS times in turn under /usr/bin/time -v; prints the medians of the elapsed time and
# the peak memory, and the ratio and difference to each.
#   bench/startup.sh [BUILD_DIR] [RUNS]     (QT_QPA_PLATFORM picks the platform; offscreen
#                                            unless set)
set -euo pipefail
build=${1:-build}
runs=${2:-9}
program="$build/bench/startup_first_frame"
[ -x "$program" ] || { echo "no $program: build with FIXADIAL_BENCH=ON" >&2; exit 1; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A seconds kib
for ((i = 0; i < runs; ++i)); do
  for what in demo bare label; do
    # The elapsed time from the shell's microsecond clock (time -v's own is in hundredths, too
    # coarse for a start of some 20 ms); the peak memory from time -v.
    start=$EPOCHREALTIME
    report=$(/usr/bin/time -v "$program" "$what" 2>&1 >/dev/null)
    end=$EPOCHREALTIME
    wall=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }')
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' <<<"$report")
    seconds[$what]+="$wall "
    kib[$what]+="$rss "
  done
done

med() { tr ' ' '\n' <<<"$1" | grep . | median; }
demo_s=$(med "${seconds[demo]}")
demo_k=$(med "${kib[demo]}")
echo "Start to first frame, medians of $runs runs ($QT_QPA_PLATFORM):"
printf '%-34s %10s %10s %8s %12s\n' "peer" "project" "peer" "ratio" "difference"
for peer in bare label; do
  peer_s=$(med "${seconds[$peer]}")
  peer_k=$(med "${kib[$peer]}")
  printf '%-34s %10.4f %10.4f %8.2f\n' "$peer window: elapsed (s)" "$demo_s" "$peer_s" \
    "$(awk -v a="$demo_s" -v b="$peer_s" 'BEGIN { print a / b }')"
  printf '%-34s %10d %10d %8s %+8.2f MiB\n' "$peer window: peak memory (KiB)" "$demo_k" "$peer_k" "" \
    "$(awk -v a="$demo_k" -v b="$peer_k" 'BEGIN { print (a - b) / 1024 }')"
done
