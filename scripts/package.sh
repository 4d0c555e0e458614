#!/usr/bin/env bash
# Builds the Debian package from a release build in build-release/ (optimised, link-time optimised,
# hardened; debug symbols in a separate -dbgsym package) and checks it with desktop-file-validate,
# appstreamcli and lintian. Installs the packages it needs itself. Prints where the package is.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORAN_RELEASE_DIR:-$root/build-release}"
# The validators and the tools CPack uses to find dependencies and split off debug symbols.
"$root/scripts/install-packages.sh" desktop-file-utils appstream lintian dpkg-dev file binutils

# File times in the package are the last commit's, so the same commit packs the same bytes.
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct)"
    export SOURCE_DATE_EPOCH
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORAN_RELEASE_PACKAGE=ON \
    -DVELMORAN_BUILD_TESTS=OFF -DVELMORAN_BUILD_BENCH=OFF -DVELMORAN_BUILD_DEVSERVICE=OFF >/dev/null
cmake --build "$build" -j "${VELMORAN_JOBS:-2}"
rm -f "$build"/velmoran_*.deb "$build"/velmoran-dbgsym_*.ddeb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/velmoran_*.deb)"

contents="$(mktemp -d)"
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
echo "== desktop-file-validate"
desktop-file-validate "$contents/usr/share/applications/velmoran.desktop"
echo "== appstreamcli validate"
appstreamcli validate --no-net "$contents/usr/share/metainfo/com.halberk.Velmoran.metainfo.xml"
echo "== lintian"
# Tags that follow from shipping outside the Debian archive (no source package, no bug tracker).
lintian --fail-on error --suppress-tags-from-file "$root/packaging/lintian-suppressed-tags" \
    --info "$deb"
echo "Package: $deb"
ls "$build"/velmoran-dbgsym_*.ddeb 2>/dev/null | sed 's/^/Debug symbols: /'
