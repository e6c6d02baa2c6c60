#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command as on a desktop with a screen reader: a private D-Bus session bus, the AT-SPI
# accessibility bus on it, and Qt told to serve it (QT_ACCESSIBILITY=1,
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1); both buses are stopped afterwards. Needs DISPLAY (run it
# inside scripts/with-xvfb.sh).   scripts/with-accessibility-bus.sh COMMAND [ARGS...]
#
# Exits 77 (a test then counts as skipped) when the buses cannot be had: dbus-launch or the
# AT-SPI bus launcher missing, or a bus that does not come up. Otherwise the command's status.
set -euo pipefail
skip() { echo "SKIP: $*" >&2; exit 77; }

command -v dbus-launch >/dev/null || skip "dbus-launch is missing (Debian package dbus-x11)"
command -v dbus-send >/dev/null || skip "dbus-send is missing (Debian package dbus-bin)"
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  if [ -x "$candidate" ]; then launcher=$candidate; break; fi
done
[ -n "$launcher" ] || skip "the AT-SPI bus launcher is missing (Debian package at-spi2-core)"

launcher_pid=""
DBUS_SESSION_BUS_PID=""
cleanup() {
  if [ -n "$launcher_pid" ]; then kill "$launcher_pid" 2>/dev/null || true; wait "$launcher_pid" 2>/dev/null || true; fi
  if [ -n "$DBUS_SESSION_BUS_PID" ]; then kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true; fi
}
trap cleanup EXIT

# A session bus of our own: the desktop's, if any, is left alone.
session=$(dbus-launch --sh-syntax 2>/dev/null) || skip "dbus-launch could not start a session bus"
eval "$session"
export DBUS_SESSION_BUS_ADDRESS
[ -n "${DBUS_SESSION_BUS_PID:-}" ] || skip "dbus-launch started no session bus"

# The accessibility bus; it registers org.a11y.Bus on the session bus once it is up, and the
# registry daemon is started on demand.
"$launcher" --launch-immediately >/dev/null 2>&1 &
launcher_pid=$!
deadline=$((SECONDS + 10))
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1; do
  kill -0 "$launcher_pid" 2>/dev/null || skip "the AT-SPI bus launcher ended at start"
  [ "$SECONDS" -lt "$deadline" ] || skip "the AT-SPI bus did not answer within 10 s"
  sleep 0.1
done

export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The command's status is the script's, except that 77 stays the buses' own: a command ending
# with it has failed.
status=0
"$@" || status=$?
if [ "$status" = 77 ]; then
  echo "the command ended with 77, which here means a failure, not a skip" >&2
  exit 1
fi
exit "$status"
