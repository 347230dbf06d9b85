#!/usr/bin/env bash
# Runs a command on a private session bus with the accessibility bus on it and Qt's AT-SPI bridge
# forced on, as a desktop with a screen reader has them (run it under an X server: the bridge
# comes with the xcb platform). With --listener, a pyatspi event listener (atspi-listener.py,
# what a screen reader is) is attached before the command starts, and the run fails when it heard
# no event; the command then finds HALVO_ATSPI_LISTENER set. Every process it starts ends with it,
# by its id.
#
#     atspi-session.sh [--listener] <program> [arguments]
set -u

listener=0
if [ "${1:-}" = "--listener" ]; then
  listener=1
  shift
fi

launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  if [ -x "$candidate" ]; then
    launcher=$candidate
    break
  fi
done
if [ -z "$launcher" ] || ! command -v dbus-daemon >/dev/null || ! command -v dbus-send >/dev/null; then
  echo "atspi-session: needs dbus and at-spi2-core (scripts/setup installs them)" >&2
  exit 1
fi
if [ "$listener" = 1 ] && ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  echo "atspi-session: needs python3-pyatspi (scripts/setup installs it)" >&2
  exit 1
fi

dir=$(mktemp -d)
pids=()
finish() {
  local pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$dir"
}
trap finish EXIT

dbus-daemon --session --nofork --print-address=3 3>"$dir/address" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$dir/address" ] && break
  sleep 0.05
done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/address")
if [ -z "$DBUS_SESSION_BUS_ADDRESS" ]; then
  echo "atspi-session: the session bus did not start" >&2
  exit 1
fi
export DBUS_SESSION_BUS_ADDRESS

"$launcher" --launch-immediately 2>/dev/null &
pids+=($!)
bus_up=0
for _ in $(seq 100); do
  if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1; then
    bus_up=1
    break
  fi
  sleep 0.05
done
if [ "$bus_up" = 0 ]; then
  echo "atspi-session: the accessibility bus did not start" >&2
  exit 1
fi

if [ "$listener" = 1 ]; then
  /usr/bin/python3 "$(dirname "$0")/atspi-listener.py" >"$dir/listener" 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do
    grep -q '^listening' "$dir/listener" && break
    sleep 0.05
  done
  if ! grep -q '^listening' "$dir/listener"; then
    echo "atspi-session: the listener did not start:" >&2
    cat "$dir/listener" >&2
    exit 1
  fi
  export HALVO_ATSPI_LISTENER=1
fi

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
rc=$?

if [ "$listener" = 1 ]; then
  # The listener says how many events it heard as it ends.
  kill -TERM "${pids[-1]}" 2>/dev/null
  wait "${pids[-1]}" 2>/dev/null
  unset 'pids[-1]'
  heard=$(sed -n 's/^heard \([0-9]*\).*/\1/p' "$dir/listener")
  echo "atspi-session: the listener heard ${heard:-no} events"
  if [ "${heard:-0}" -eq 0 ] && [ "$rc" -eq 0 ]; then
    echo "atspi-session: the listener heard nothing" >&2
    rc=1
  fi
fi
exit "$rc"
