#!/usr/bin/env bash
# Runs a command with a gnome-keyring daemon whose login keyring is created and unlocked
# without a prompt. Meant to run inside dbus-run-session.
set -euo pipefail
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
export HOME="${VELMORAN_TEST_HOME:-$HOME}"
eval "$(printf 'velmoran-test\n' | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)"
export GNOME_KEYRING_CONTROL
"$@"
