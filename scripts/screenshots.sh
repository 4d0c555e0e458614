#!/usr/bin/env bash
# Renders the main window's screens (light and dark) into docs/screenshots/ under a private X
# server, driving the real program against the stand-in service.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-packages.sh"
"$root/scripts/build.sh"
build="${VELMORAN_BUILD_DIR:-$root/build}"
export VELMORAN_BUILD_DIR="$build" VELMORAN_SOURCE_DIR="$root"
exec dbus-run-session -- "$root/scripts/with-keyring.sh" bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    cd "'"$root"'/scripts"
    xvfb-run -a -s "-screen 0 1600x1000x24" /usr/bin/python3 screenshots.py "$@"' screenshots "$@"
