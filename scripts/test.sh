#!/usr/bin/env bash
# Installs the packages, builds, and runs the whole test suite headless inside a private
# D-Bus session with an unlocked gnome-keyring, so the secret vault uses the real keychain.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-packages.sh"
"$root/scripts/build.sh"
build="${VELMORAN_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
exec dbus-run-session -- "$root/scripts/with-keyring.sh" \
    ctest --test-dir "$build" --output-on-failure -j 2 --timeout 600 "$@"
