#!/usr/bin/env bash
# Runs a program with Qt's accessibility bridge live from its start, as under a screen reader:
# the session bus starts the AT-SPI bus when asked for its address, and Qt's Linux accessibility
# is forced on. Run it in a private session, under X:
#     xvfb-run -a dbus-run-session -- atspi-session.sh PROGRAM [ARGS]
# The buses end with the session; the runtime folder it makes goes when the program ends.
set -uo pipefail
run=$(mktemp -d) || exit 1
trap 'rm -rf "$run"' EXIT
chmod 700 "$run"
export XDG_RUNTIME_DIR=$run QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null || exit 1
"$@"
