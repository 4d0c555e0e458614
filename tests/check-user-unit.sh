#!/usr/bin/env bash
# Checks the systemd user unit of the package with systemd-analyze, its ExecStart pointed at the
# built program (a unit whose program is missing fails the check): through the user manager where
# one runs, else on the file alone. Any complaint fails, warnings included.
# Usage: tests/check-user-unit.sh SOURCE_DIR BINARY
set -euo pipefail
source_dir="$1" binary="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unit="$work/velmoran.service"
sed "s|@VELMORAN_EXEC@|$binary|" "$source_dir/packaging/velmoran.service.in" >"$unit"
grep -qx "ExecStart=$binary --headless" "$unit" || { echo "FAIL: ExecStart is not '$binary --headless'"; exit 1; }
grep -qx "Restart=on-failure" "$unit" || { echo "FAIL: no Restart=on-failure"; exit 1; }
# The manual page named by Documentation= is checked where the package is installed.
if systemctl --user show-environment >/dev/null 2>&1; then
    check=(systemd-analyze --user verify --man=no "$unit")
else
    check=(systemd-analyze verify --man=no "$unit")
fi
output="$("${check[@]}" 2>&1)" || { echo "FAIL: ${check[*]}: $output"; exit 1; }
[ -z "$output" ] || { echo "FAIL: ${check[*]} complained: $output"; exit 1; }
echo "ok: ${check[*]}"
