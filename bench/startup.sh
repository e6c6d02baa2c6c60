#!/usr/bin/env bash
# The demo's start to its first frame beside a bare Qt window of the same size: each started
# RUNS times in turn under /usr/bin/time -v; prints the medians of the elapsed time and the peak
# memory, and the ratio and difference.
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
  for what in demo bare; do
    report=$(/usr/bin/time -v "$program" "$what" 2>&1 >/dev/null)
    # "Elapsed (wall clock) time (h:mm:ss or m:ss): 0:00.21"
    wall=$(sed -n 's/.*Elapsed (wall clock).*: \(.*\)$/\1/p' <<<"$report" | awk -F: '{ print ($1 * 60) + $2 }')
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' <<<"$report")
    seconds[$what]+="$wall "
    kib[$what]+="$rss "
  done
done

demo_s=$(tr ' ' '\n' <<<"${seconds[demo]}" | grep . | median)
bare_s=$(tr ' ' '\n' <<<"${seconds[bare]}" | grep . | median)
demo_k=$(tr ' ' '\n' <<<"${kib[demo]}" | grep . | median)
bare_k=$(tr ' ' '\n' <<<"${kib[bare]}" | grep . | median)
echo "Start to first frame, medians of $runs runs ($QT_QPA_PLATFORM):"
printf '%-24s %10s %10s %8s\n' "" project peer ratio
printf '%-24s %10.3f %10.3f %8.2f\n' "elapsed (s)" "$demo_s" "$bare_s" "$(awk -v a="$demo_s" -v b="$bare_s" 'BEGIN { print a / b }')"
printf '%-24s %10d %10d %+8.2f MiB\n' "peak memory (KiB)" "$demo_k" "$bare_k" "$(awk -v a="$demo_k" -v b="$bare_k" 'BEGIN { print (a - b) / 1024 }')"
