#!/usr/bin/env bash
# Brings the translation files in src/ui/i18n/ up to date with the texts the code uses: every id
# passed to qsTrId/qtTrId (or marked with QT_TRID_NOOP) anywhere under src/ is added to every
# language as an unfinished entry, to be translated before the test suite passes again. Entries
# no longer used are kept (marked vanished) and come back when the code uses them again.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lupdate="$(command -v lupdate6 || true)"
[ -n "$lupdate" ] || lupdate=/usr/lib/qt6/bin/lupdate
cd "$root"
"$lupdate" -locations none -no-ui-lines -extensions cpp,h,qml,js src -ts src/ui/i18n/velmoran_*.ts "$@"
