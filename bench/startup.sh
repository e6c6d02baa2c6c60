#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The demo's start to its first frame beside its peer, the same form made of Qt's stock widgets
# (six QDoubleSpinBox set up as the demo's controls, the captions as QLabels, the memo as a
# read-only QPlainTextEdit, in the demo's fonts), and for scale beside a bare Qt window of the
# same size and that window with one line of text (which loads the fonts as any form must).
# The demo starts linked with the layers, as the demo program is, and, where the build has
# shared libraries, with the installed libfixadial and libfixadial-widget. Each is started RUNS
# times, all of them in turn in each round, under /usr/bin/time -v; prints the medians of the
# elapsed time and the peak memory, their spread, and the ratio and difference to the peer.
#   bench/startup.sh [BUILD_DIR] [RUNS]     (QT_QPA_PLATFORM picks the platform; offscreen
#                                            unless set; under Xvfb: see the README)
set -euo pipefail
build=${1:-build}
runs=${2:-15}
program="$build/bench/startup_first_frame"
shared="$build/bench/startup_first_frame_shared"
[ -x "$program" ] || { echo "no $program: build with FIXADIAL_BENCH=ON" >&2; exit 1; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# The demo's fonts, as the Qt backend draws them, for the peer.
fonts=()
while IFS= read -r line; do fonts+=("$line"); done < <("$program" fonts 2>/dev/null)
[ "${#fonts[@]}" -eq 5 ] || { echo "the demo's fonts could not be had" >&2; exit 1; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
spread() { sort -n | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.0f", m ? 50 * (v[NR] - v[1]) / m : 0 }'; }

sides=(demo stock bare label)
[ -x "$shared" ] && sides=(demo shared stock bare label)
declare -A seconds kib
for ((i = 0; i < runs; ++i)); do
  for side in "${sides[@]}"; do
    case $side in
      demo) command=("$program" demo) ;;
      shared) command=("$shared" demo) ;;
      stock) command=("$program" stock "${fonts[@]}") ;;
      *) command=("$program" "$side") ;;
    esac
    # The elapsed time from the shell's microsecond clock (time -v's own is in hundredths, too
    # coarse for a start of some 20 ms); the peak memory from time -v.
    start=$EPOCHREALTIME
    report=$(/usr/bin/time -v "${command[@]}" 2>&1 >/dev/null)
    end=$EPOCHREALTIME
    wall=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }')
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' <<<"$report")
    seconds[$side]+="$wall "
    kib[$side]+="$rss "
  done
done

med() { tr ' ' '\n' <<<"$1" | grep . | median; }
spr() { tr ' ' '\n' <<<"$1" | grep . | spread; }
peer_s=$(med "${seconds[stock]}")
peer_k=$(med "${kib[stock]}")
echo "Start to first frame, medians of $runs runs in turn ($QT_QPA_PLATFORM); +-: half the range over the median"
printf '%-60s %14s %14s %8s %12s\n' "" "side" "stock widgets" "ratio" "difference"
for side in "${sides[@]}"; do
  [ "$side" = stock ] && continue
  case $side in
    demo) name="demo (layers)" ;;
    shared) name="demo (shared libraries)" ;;
    bare) name="bare window (for scale)" ;;
    label) name="window with one line of text (for scale)" ;;
  esac
  s=$(med "${seconds[$side]}")
  k=$(med "${kib[$side]}")
  printf '%-60s %8.4f +-%2s%% %8.4f +-%2s%% %8.2f\n' "$name: elapsed (s)" "$s" "$(spr "${seconds[$side]}")" \
    "$peer_s" "$(spr "${seconds[stock]}")" "$(awk -v a="$s" -v b="$peer_s" 'BEGIN { print a / b }')"
  printf '%-60s %14d %14d %8s %+8.2f MiB\n' "$name: peak memory (KiB)" "$k" "$peer_k" "" \
    "$(awk -v a="$k" -v b="$peer_k" 'BEGIN { print (a - b) / 1024 }')"
done
