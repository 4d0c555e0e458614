#!/usr/bin/env bash
# Installs the Debian package made by scripts/package.sh the way a user does (apt-get resolves its
# dependencies), checks the installed program and its velmoran: URL-scheme registration, starts it
# from a velmoran: link under Xvfb against the stand-in service until its first frame, measures
# its start-up next to the build tree's program, then purges the package and checks that nothing
# of it is left. Usage (as root): scripts/install-test.sh [path/to/velmoran_VERSION_ARCH.deb]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORAN_BUILD_DIR:-$root/build}"
runs="${VELMORAN_STARTUP_RUNS:-3}"

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

# Waits up to a minute for the program PID to draw its first frame; prints the milliseconds it
# reports. The line is in LOG (its standard error) where that shows info lines, and in the
# program's own log file, which is newer than the file MARK made just before the start.
first_frame_ms() {
    local log="$1" pid="$2" mark="$3" line
    for _ in $(seq 600); do
        line="$({ cat "$log"; find "$HOME/.local/state" -type f -newer "$mark" -exec cat {} +; } 2>/dev/null |
            grep -m1 "First frame after" || true)"
        if [ -n "$line" ]; then
            sed -n 's/.*First frame after \([0-9]*\) ms.*/\1/p' <<<"$line"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || { cat "$log" >&2; return 1; }
        sleep 0.1
    done
    cat "$log" >&2
    return 1
}

# The installed program this session started, found by executable and session home.
installed_instances() {
    local pid
    for pid in $(pgrep -x velmoran || true); do
        [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = /usr/bin/velmoran ] || continue
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "HOME=$HOME" && echo "$pid"
    done
}

stop_program() {
    kill "$1" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
    kill -KILL "$1" 2>/dev/null || true
}

# How the child PID ended, once it has: "crashed with SIGSEGV (signal 11)" or "exited with status N".
how_it_ended() {
    local status=0
    wait "$1" 2>/dev/null || status=$?
    if [ "$status" -gt 128 ]; then
        echo "crashed with $(kill -l "$((status - 128))" 2>/dev/null | sed 's/^/SIG/') (signal $((status - 128)))"
    else
        echo "exited with status $status"
    fi
}

# Starts BINARY, waits for its first frame, and reads its resident memory two seconds later.
# Prints "<first frame ms> <RSS kB>"; fails, saying how the program ended, when it ends before.
measure_start() {
    local binary="$1" log pid ms rss
    log="$(mktemp "$HOME/start.XXXXXX.log")"
    touch "$log.mark"
    "$binary" >"$log" 2>&1 &
    pid=$!
    if ! ms="$(first_frame_ms "$log" "$pid" "$log.mark")"; then
        kill -0 "$pid" 2>/dev/null || { echo "$binary $(how_it_ended "$pid") before its first frame" >&2; return 1; }
        stop_program "$pid"
        return 1
    fi
    sleep 2
    kill -0 "$pid" 2>/dev/null || { echo "$binary $(how_it_ended "$pid") after its first frame" >&2; return 1; }
    rss="$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")"
    stop_program "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$ms $rss"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Inside the Xvfb display, the session bus and the unlocked keyring (see below).
in_session() {
    local log pid
    log="$HOME/link-start.log"
    touch "$log.mark"
    xdg-open 'velmoran:' >"$log" 2>&1 &
    for _ in $(seq 100); do pid="$(installed_instances | head -1)"; [ -n "$pid" ] && break; sleep 0.1; done
    [ -n "$pid" ] || { cat "$log" >&2; fail "a velmoran: link did not start /usr/bin/velmoran"; }
    ms="$(first_frame_ms "$log" "$pid" "$log.mark")" || fail "the program started from a link drew no frame"
    pass "a velmoran: link started /usr/bin/velmoran; first frame after $ms ms"
    timeout 30 xdg-open 'velmoran:' || fail "a second velmoran: link did not hand over and exit"
    [ "$(installed_instances | wc -l)" -eq 1 ] || fail "a second link started a second instance"
    pass "a second velmoran: link handed over to the running instance and exited"
    stop_program "$pid"

    local installed=() tree=() result
    for _ in $(seq "$runs"); do
        result="$(measure_start /usr/bin/velmoran)" || fail "the installed program drew no frame"
        installed+=("$result")
        if [ -x "$build/src/velmoran" ]; then
            result="$(measure_start "$build/src/velmoran")" || fail "the build tree's program drew no frame"
            tree+=("$result")
        fi
    done
    report "installed package" "${installed[@]}"
    [ ${#tree[@]} -eq 0 ] || report "build tree ($build/src/velmoran)" "${tree[@]}"
}

report() {
    local name="$1"; shift
    local ms rss
    ms="$(printf '%s\n' "$@" | cut -d' ' -f1 | median)"
    rss="$(printf '%s\n' "$@" | cut -d' ' -f2 | median)"
    echo "start-up, $name: first frame $ms ms, resident memory $((rss / 1024)) MB 2 s later (median of $#)"
}

if [ "${1:-}" = "--in-session" ]; then
    in_session
    exit 0
fi

deb="${1:-$(ls -t "$root"/build-release/velmoran_*.deb 2>/dev/null | head -1)}"
[ -f "$deb" ] || fail "no package found: run scripts/package.sh first or name the .deb"
deb="$(realpath "$deb")"
version="$(dpkg-deb -f "$deb" Version)"

# A desktop system has the menu-database tools; the stand-in service comes from the normal build.
"$root/scripts/install-packages.sh" desktop-file-utils
"$root/scripts/build.sh" velmoran-devservice

work="$(mktemp -d /tmp/velmoran-install-test.XXXXXX)"
service=""
cleanup() {
    [ -z "$service" ] || kill "$service" 2>/dev/null || true
    if dpkg-query -W -f='${Status}' velmoran 2>/dev/null | grep -q "install ok installed"; then
        apt-get purge -y -qq velmoran >/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

export DEBIAN_FRONTEND=noninteractive
dpkg-query -W -f='${Package}\n' | sort >"$work/before"
apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get install"; }
dpkg-query -W -f='${Package}\n' | sort >"$work/after"
pass "apt-get install $(basename "$deb"); packages pulled in: $(comm -13 "$work/before" "$work/after" |
    grep -vx velmoran | tr '\n' ' ')"
dpkg -L velmoran >"$work/files"

# --version and --help answer without a display and without a platform plug-in to open one.
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM QT_QPA_PLATFORM_PLUGIN_PATH=/nonexistent)
printed="$("${headless[@]}" timeout 20 velmoran --version 2>&1)" || fail "velmoran --version: $printed"
[[ "$printed" == *"$version"* ]] || fail "velmoran --version printed '$printed', not $version"
pass "velmoran --version without a display: $printed"
printed="$("${headless[@]}" timeout 20 velmoran --help 2>&1)" || fail "velmoran --help: $printed"
[[ "$printed" == *"--hidden"* ]] || fail "velmoran --help printed '$printed'"
pass "velmoran --help without a display: $(wc -l <<<"$printed") lines"

grep -qx 'Exec=/usr/bin/velmoran %u' /usr/share/applications/velmoran.desktop ||
    fail "the menu entry does not start /usr/bin/velmoran"
handler="$(HOME="$work/home" XDG_CONFIG_HOME="" XDG_DATA_HOME="" \
    xdg-mime query default x-scheme-handler/velmoran)"
[ "$handler" = velmoran.desktop ] || fail "x-scheme-handler/velmoran is handled by '$handler'"
pass "xdg-mime query default x-scheme-handler/velmoran: $handler"
for size in scalable 16x16 48x48 512x512; do
    ls /usr/share/icons/hicolor/$size/apps/velmoran.* >/dev/null || fail "no $size icon"
done
man -w velmoran >/dev/null || fail "no manual page"
pass "icons in the hicolor theme and the manual page are installed"
unit=/usr/lib/systemd/user/velmoran.service
[ -f "$unit" ] || fail "no systemd user unit at $unit"
grep -qx 'ExecStart=/usr/bin/velmoran --headless' "$unit" || fail "the user unit does not start velmoran --headless"
printed="$(systemd-analyze verify "$unit" 2>&1)" || fail "systemd-analyze verify $unit: $printed"
[ -z "$printed" ] || fail "systemd-analyze verify $unit complained: $printed"
pass "the systemd user unit $unit passes systemd-analyze verify"

"$build/devservice/velmoran-devservice" --port 0 >"$work/service.log" 2>&1 &
service=$!
for _ in $(seq 100); do grep -q "stand-in service on" "$work/service.log" && break; sleep 0.1; done
url="$(sed -n 's/.*stand-in service on \(http[^ ]*\).*/\1/p' "$work/service.log")"
[ -n "$url" ] || fail "the stand-in service did not start"
mkdir -p "$work/home"
VELMORAN_SERVICE_URL="$url" VELMORAN_TEST_HOME="$work/home" VELMORAN_BUILD_DIR="$build" \
    QT_LOGGING_RULES="velmoran.app.info=true" \
    xvfb-run -a dbus-run-session -- "$root/scripts/with-keyring.sh" "$0" --in-session

apt-get purge -y -qq velmoran >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get purge"; }
left=()
while read -r path; do
    [ -d "$path" ] || [ ! -e "$path" ] || left+=("$path")
done <"$work/files"
[ ${#left[@]} -eq 0 ] || fail "left after purge: ${left[*]}"
handler="$(HOME="$work/home" XDG_CONFIG_HOME="" XDG_DATA_HOME="" \
    xdg-mime query default x-scheme-handler/velmoran)"
[ -z "$handler" ] || fail "x-scheme-handler/velmoran still handled by '$handler' after purge"
! grep -qs velmoran /usr/share/applications/mimeinfo.cache || fail "mimeinfo.cache still names velmoran"
pass "apt-get purge velmoran removed all $(wc -l <"$work/files") paths and the scheme registration"
[ -d "$work/home/.local/share/Velmoran" ] && pass "the user's data stays: $(cd "$work/home" &&
    find .local/share/Velmoran -maxdepth 1 | sort | tr '\n' ' ')"
echo "PASS: install test of $(basename "$deb")"
