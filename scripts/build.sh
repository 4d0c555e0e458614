#!/usr/bin/env bash
# Configures and builds Velmoran into build/ (incremental; safe to run again). Arguments name
# the targets to build instead of all of them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORAN_BUILD_DIR:-$root/build}"
# Repeated builds (CI runs after a session on the same machine) reuse compiled objects.
# Paths are hashed relative to the checkout, so another clone of the same tree hits the cache too.
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" "${launcher[@]}" >/dev/null
cmake --build "$build" -j "${VELMORAN_JOBS:-2}" ${1:+--target "$@"}
