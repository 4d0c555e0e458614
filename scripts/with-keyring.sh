#!/usr/bin/env bash
# Runs a command with a gnome-keyring daemon whose login keyring is created and unlocked
# without a prompt. Meant to run inside dbus-run-session. The command gets a fresh home
# directory (unless VELMORAN_TEST_HOME names one), so neither the keyring nor anything the
# tests write can meet the user's own.
set -euo pipefail
export HOME="${VELMORAN_TEST_HOME:-$(mktemp -d /tmp/velmoran-test-home.XXXXXX)}"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$HOME/runtime"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
eval "$(printf 'velmoran-test\n' | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)"
export GNOME_KEYRING_CONTROL
"$@"
