#!/usr/bin/env bash
# Builds the Debian package as documented (dpkg-buildpackage -us -uc: debhelper and the cmake
# build system; the source package too, so that lintian sees debian/ as well) from a copy of
# the source tree, without building or running the test suite again (DEB_BUILD_OPTIONS=
# nocheck: it has just run), and checks it: lintian finds no error and no warning in the
# source or the binary package, the editor is built with the hardening flags, and the
# control fields, the dependencies on what the editor loads at run time and the contents
# under /usr are as installed users need them.
#   package_test.sh SOURCE_DIR
# Exits 77 (skipped) when a packaging tool is not installed.
set -euo pipefail

source_dir=$1
# shellcheck source=tests/desktop/test_common.sh
source "$(dirname "$0")/test_common.sh"
require_tools dpkg-buildpackage dh dpkg-deb lintian readelf

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# dpkg-buildpackage builds in the source tree and writes the package beside it: a copy keeps
# the checkout clean, without the build folders.
mkdir "$tmp/mobloc"
tar -C "$source_dir" --exclude=./.git --exclude='./build*' --exclude='./obj-*' \
  --exclude=./.cache -cf - . | tar -C "$tmp/mobloc" -xf -

echo "== dpkg-buildpackage -us -uc"
(cd "$tmp/mobloc" &&
  DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -us -uc) \
  >"$tmp/build.log" 2>&1 || {
  tail -n 60 "$tmp/build.log" >&2
  fail "dpkg-buildpackage failed"
}
debs=("$tmp"/mobloc_*_*.deb)
changes=("$tmp"/mobloc_*_*.changes)
[ -f "${debs[0]}" ] || fail "dpkg-buildpackage wrote no mobloc_*.deb"
[ -f "${changes[0]}" ] || fail "dpkg-buildpackage wrote no .changes file"
grep -q '^ .* mobloc_[^ ]*\.dsc$' "${changes[0]}" || fail "the .changes file names no source package"
deb=${debs[0]}
echo "${deb##*/}"

echo "== lintian"
# Every tag down to the informational ones is shown; errors and warnings fail, and so does
# any hardening tag (informational in lintian).
lintian --display-info --fail-on error,warning "${changes[0]}" >"$tmp/lintian.log" 2>&1 || {
  cat "$tmp/lintian.log" >&2
  fail "lintian reports errors or warnings"
}
grep -v '^running with root privileges' "$tmp/lintian.log" || true
if grep -q -e '^[EW]: ' -e ' hardening-' "$tmp/lintian.log"; then
  fail "lintian reports errors, warnings or missing hardening"
fi

echo "== control fields"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = mobloc ] || fail "Package is $(field Package)"
[ "$(field Section)" = utils ] || fail "Section is $(field Section), not utils"
[ "$(field Maintainer)" = "mobloc developers <mobloc@example.invalid>" ] ||
  fail "Maintainer is $(field Maintainer)"
depends=$(field Depends)
echo "Depends: $depends"
for name in libqt6widgets6 libqt6gui6 libqt6core6 libqt6svg6 qt6-translations-l10n \
  fonts-ipafont-gothic fonts-ipafont-mincho; do
  [[ ", $depends," == *", $name"[\ ,]* ]] || fail "Depends lacks $name"
done

echo "== contents"
dpkg-deb -c "$deb" | awk '{print $NF}' >"$tmp/contents"
for path in ./usr/bin/mobloc ./usr/bin/mobloc-launch ./usr/share/applications/mobloc.desktop \
  ./usr/share/metainfo/io.github.mobloc.mobloc.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/mobloc.svg \
  ./usr/share/icons/hicolor/48x48/apps/mobloc.png \
  ./usr/share/man/man1/mobloc.1.gz ./usr/share/man/man1/mobloc-launch.1.gz \
  ./usr/share/mobloc/examples/mapnametable.dat ./usr/share/mobloc/examples/mob_stat_db.txt \
  ./usr/share/mobloc/examples/scripts/sample.txt ./usr/share/doc/mobloc/copyright \
  ./usr/share/doc/mobloc/changelog.gz; do
  grep -qxF "$path" "$tmp/contents" || fail "the package lacks $path"
done
# The READMEs, compressed when they are large.
for readme in README.md README.ja.md; do
  grep -qE "^\./usr/share/doc/mobloc/${readme//./\\.}(\.gz)?\$" "$tmp/contents" ||
    fail "the package lacks $readme"
done
outside=$(grep -v -e '^\./usr/' -e '^\./$' "$tmp/contents" || true)
[ -z "$outside" ] || fail "the package puts files outside /usr: $outside"
if grep -q '/examples/tools' "$tmp/contents"; then
  fail "the package holds the example generators"
fi

echo "== hardening"
# No call of the editor has a buffer size known when it is compiled, so none is fortified and
# lintian cannot tell whether the flags were there; the compiler's command lines show that the
# build system passed them on: every compilation with _FORTIFY_SOURCE, the link with immediate
# binding.
compiles=$(grep -cE '/c\+\+ .* -c [^ ]+\.cpp$' "$tmp/build.log" || true)
[ "$compiles" -gt 0 ] || fail "the build log shows no compiler command line"
unfortified=$(grep -E '/c\+\+ .* -c [^ ]+\.cpp$' "$tmp/build.log" | grep -vc -e '-D_FORTIFY_SOURCE=[23]' || true)
[ "$unfortified" -eq 0 ] || fail "$unfortified of $compiles compilations lack _FORTIFY_SOURCE"
echo "$compiles compilations with _FORTIFY_SOURCE"
dpkg-deb -x "$deb" "$tmp/root"
editor="$tmp/root/usr/bin/mobloc"
# Read whole before grep looks at them: grep -q ending early would break a pipe.
header=$(readelf -h -l -d "$editor")
symbols=$(readelf --dyn-syms -W "$editor")
grep -q 'Type:[[:space:]]*DYN' <<<"$header" || fail "the editor is no position-independent executable"
grep -q GNU_RELRO <<<"$header" || fail "the editor has no read-only relocations"
grep -q 'FLAGS_1.*NOW' <<<"$header" || fail "the editor is not linked with immediate binding"
grep -q ' UND __stack_chk_fail' <<<"$symbols" || fail "the editor has no stack protector"
echo "PASS"
