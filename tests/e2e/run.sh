#!/usr/bin/env bash
# Runs the whole-window tests under a private X server: the real program, driven through the
# accessibility bus of the current D-Bus session, against the stand-in service.
# Usage: run.sh <build dir> [unittest arguments...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export VELMORAN_BUILD_DIR="$1"
export VELMORAN_SOURCE_DIR="$(cd "$here/../.." && pwd)"
shift
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    echo "whole-window tests need a D-Bus session (run them through scripts/test.sh)" >&2
    exit 1
fi
# The accessibility bus of this session; the program and the test both find it through it.
launcher=/usr/libexec/at-spi-bus-launcher
if [ -x "$launcher" ]; then
    "$launcher" --launch-immediately >/dev/null 2>&1 &
    bus_pid=$!
    trap 'kill $bus_pid 2>/dev/null || true' EXIT
fi
export NO_AT_BRIDGE=0 GTK_MODULES=
cd "$here"
if [ $# -eq 0 ]; then
    set -- discover -v -p 'test_*.py'
fi
xvfb-run -a -s "-screen 0 1600x1000x24" /usr/bin/python3 -m unittest "$@"
