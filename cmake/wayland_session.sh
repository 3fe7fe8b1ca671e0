#!/bin/sh
# Runs a command in a headless Wayland session of its own: weston's headless
# backend on a socket in a fresh runtime folder, and a session bus without a
# desktop portal. The command sees QT_QPA_PLATFORM=wayland and no X display.
# Exits 77 (the test is skipped) when no compositor can start here.
set -u
if ! command -v weston >/dev/null 2>&1; then
  echo "skipped: weston is not installed (scripts/setup installs it)"
  exit 77
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/wayland-session.XXXXXX") || exit 1
chmod 700 "$dir"
compositor= bus=
finish() {
  [ -n "$bus" ] && kill "$bus" 2>/dev/null && wait "$bus" 2>/dev/null
  [ -n "$compositor" ] && kill "$compositor" 2>/dev/null && wait "$compositor" 2>/dev/null
  rm -rf "$dir"
}
trap finish EXIT
export XDG_RUNTIME_DIR="$dir"
weston --backend=headless-backend.so --socket=wayland-test --idle-time=0 \
  --width=1024 --height=768 >"$dir/weston.log" 2>&1 &
compositor=$!
tries=0
until [ -S "$dir/wayland-test" ]; do
  tries=$((tries + 1))
  if [ $tries -gt 200 ] || ! kill -0 "$compositor" 2>/dev/null; then
    echo "skipped: weston could not start a headless session:"
    cat "$dir/weston.log"
    exit 77
  fi
  sleep 0.05
done
dbus-daemon --session --nofork --nopidfile --address="unix:path=$dir/bus" &
bus=$!
tries=0
until [ -S "$dir/bus" ]; do
  tries=$((tries + 1))
  [ $tries -gt 200 ] && { echo "dbus-daemon did not start"; exit 1; }
  sleep 0.05
done
export WAYLAND_DISPLAY=wayland-test
export DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/bus"
export QT_QPA_PLATFORM=wayland XDG_SESSION_TYPE=wayland
# The headless compositor has no keyboard, and Qt's Wayland input method
# dereferences the missing keyboard on key events that tests send to widgets.
export QT_IM_MODULE=none
# Under the leak checker: Qt's Wayland plugin and libwayland-client keep
# allocations to the exit, and the plugin is unloaded by then, so its leaks
# cannot be told from ours by name. Leaks are checked in the X11 and
# offscreen runs of the same code; every other finding still fails here.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
fi
unset DISPLAY
rc=0
"$@" || rc=$?
finish
trap - EXIT
exit $rc
