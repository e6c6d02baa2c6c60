# SPDX-License-Identifier: MIT
# How every end-to-end script begins, sourced first: strict mode, $root (the source tree), the
# script run again on a virtual X server of its own, a work folder, the program it drives and
# that program's window, all ended when the script ends.

set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)

# Whether the script already runs on its virtual X server.
inside_xvfb() { [ "${INSIDE_XVFB:-}" = 1 ]; }
# enter_xvfb ARGS...: the script started again with these arguments on a fresh virtual X server
# (scripts/with-xvfb.sh), inside the commands of the array xvfb_wrapper, if set; already there,
# nothing.
enter_xvfb() {
  inside_xvfb && return 0
  INSIDE_XVFB=1 exec "$root/scripts/with-xvfb.sh" ${xvfb_wrapper[@]+"${xvfb_wrapper[@]}"} "$0" "$@"
}

# begin_session ARGS...: the script on its virtual X server (enter_xvfb), with a work folder.
begin_session() {
  enter_xvfb "$@"
  new_work
}
# new_work: a work folder in $work that goes when the script ends, kept (and said so) when
# keep_work is 1 by then.
work=""
keep_work=0
program_pid=""
new_work() {
  work=$(mktemp -d)
  trap end_session EXIT
}
end_session() {
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  if [ -z "$work" ]; then return 0; fi
  if [ "$keep_work" = 1 ]; then echo "pictures kept in $work" >&2; else rm -rf "$work"; fi
}

# start_program WHAT CAPTION OUTPUT COMMAND...: COMMAND running, stopped when the script ends,
# its standard output into the file OUTPUT (- for the script's own), and its visible window
# captioned exactly CAPTION in $window. None within 20 s ends the script: "FAIL WHAT did not
# appear".
start_program() {
  local what=$1 caption=$2 output=$3
  shift 3
  if [ "$output" = - ]; then "$@" & else "$@" >"$output" & fi
  program_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1 || true)
  [ -n "$window" ] || { echo "FAIL $what did not appear within 20 s" >&2; exit 1; }
}
