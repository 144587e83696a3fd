#!/usr/bin/env bash
# Builds the Debian package with CPack into a temporary folder and checks its control
# fields and its contents: the programs, the desktop files and the examples under /usr, and
# dependencies on what the editor loads at run time.
#   package_test.sh BUILD_DIR
# Exits 77 (skipped) when cpack, dpkg-deb or dpkg-shlibdeps is not installed.
set -euo pipefail

build=$1
# shellcheck source=tests/desktop/test_common.sh
source "$(dirname "$0")/test_common.sh"
require_tools cpack dpkg-deb dpkg-shlibdeps file

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 || {
  cat "$tmp/cpack.log" >&2
  fail "cpack failed"
}
debs=("$tmp"/mobloc_*.deb)
[ -f "${debs[0]}" ] || fail "cpack wrote no mobloc_*.deb"
deb=${debs[0]}
echo "== ${deb##*/}"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = mobloc ] || fail "Package is $(field Package)"
[ "$(field Maintainer)" = "mobloc developers <mobloc@example.invalid>" ] ||
  fail "Maintainer is $(field Maintainer)"
[ -n "$(field Section)" ] || fail "no Section"
depends=$(field Depends)
echo "Depends: $depends"
for name in libqt6widgets6 libqt6gui6 libqt6core6 libqt6svg6 qt6-qpa-plugins \
  fonts-ipafont-gothic fonts-ipafont-mincho; do
  [[ ", $depends," == *", $name"[\ ,]* ]] || fail "Depends lacks $name"
done

dpkg-deb -c "$deb" | awk '{print $NF}' >"$tmp/contents"
for path in ./usr/bin/mobloc ./usr/bin/mobloc-launch ./usr/share/applications/mobloc.desktop \
  ./usr/share/metainfo/io.github.mobloc.mobloc.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/mobloc.svg \
  ./usr/share/icons/hicolor/48x48/apps/mobloc.png \
  ./usr/share/mobloc/examples/mapnametable.dat ./usr/share/mobloc/examples/mob_stat_db.txt \
  ./usr/share/mobloc/examples/scripts/sample.txt ./usr/share/doc/mobloc/LICENSE; do
  grep -qxF "$path" "$tmp/contents" || fail "the package lacks $path"
done
outside=$(grep -v -e '^\./usr/' -e '^\./$' "$tmp/contents" || true)
[ -z "$outside" ] || fail "the package puts files outside /usr: $outside"
if grep -q '/examples/tools' "$tmp/contents"; then
  fail "the package holds the example generators"
fi
echo "PASS"
