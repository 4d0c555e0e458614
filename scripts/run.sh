#!/usr/bin/env bash
# Installs the packages, builds, starts the stand-in service on loopback and opens Velmoran
# against it. The service stops when the program closes.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-packages.sh"
"$root/scripts/build.sh"
build="${VELMORAN_BUILD_DIR:-$root/build}"
port="${VELMORAN_DEV_PORT:-8931}"
export VELMORAN_SERVICE_URL="http://127.0.0.1:$port"
# Register the velmoran: URL scheme for this user so the browser can hand the sign-in back.
cmake --install "$build" --prefix "$HOME/.local" >/dev/null
if command -v xdg-mime >/dev/null; then
    xdg-mime default velmoran.desktop x-scheme-handler/velmoran || true
fi
"$build/devservice/velmoran-devservice" --port "$port" &
service=$!
trap 'kill $service 2>/dev/null || true' EXIT
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [[ " $* " == *" --headless "* ]]; then
    "$HOME/.local/bin/velmoran" "$@"
else
    # A machine without a desktop: a virtual display, a session bus of its own and an unlocked
    # keyring, so that the secret vault finds a keychain instead of waiting for one.
    echo "No display found: starting the program under Xvfb." >&2
    VELMORAN_TEST_HOME="$HOME" xvfb-run -a dbus-run-session -- "$root/scripts/with-keyring.sh" \
        "$HOME/.local/bin/velmoran" "$@"
fi
