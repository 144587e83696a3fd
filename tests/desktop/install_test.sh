#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs of it: the
# executable and its launcher, their manual pages, a valid desktop entry and AppStream
# metainfo that name each other, the icons in every size, and the example folder. Then
# starts the installed launcher (offscreen) and checks that it runs the editor in its
# working folder, copying the examples there on the first run only (or into an empty folder),
# whatever the spelling of the folder, with a script named from the caller's folder as an
# absolute path; that a first start that fails says why and leaves nothing behind; and that
# the build folder's launcher, which scripts/run starts, does the same with the source tree's
# examples.
#   install_test.sh BUILD_DIR
# Exits 77 (skipped) when a validator is not installed.
set -euo pipefail

build=$1
# shellcheck source=tests/desktop/test_common.sh
source "$(dirname "$0")/test_common.sh"
require_tools desktop-file-validate appstreamcli man groff

tmp=$(mktemp -d)
launched=""
cleanup() {
  if [ -n "$launched" ]; then
    kill "$launched" 2>/dev/null || true
    wait "$launched" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || {
  cat "$tmp/install.log" >&2
  fail "cmake --install failed"
}

app_id=io.github.mobloc.mobloc
desktop="$prefix/share/applications/mobloc.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
examples="$prefix/share/mobloc/examples"

echo "== installed files"
for file in "$prefix/bin/mobloc" "$prefix/bin/mobloc-launch"; do
  [ -x "$file" ] || fail "missing or not executable: ${file#"$prefix"/}"
done
for file in "$desktop" "$metainfo" "$prefix/share/icons/hicolor/scalable/apps/mobloc.svg" \
  "$prefix/share/man/man1/mobloc.1" "$prefix/share/man/man1/mobloc-launch.1" \
  "$examples/mapnametable.dat" "$examples/mob_stat_db.txt" "$examples/scripts/sample.txt"; do
  [ -f "$file" ] || fail "missing: ${file#"$prefix"/}"
done
[ -n "$(ls -A "$examples/MAPDATA")" ] || fail "no map pictures in share/mobloc/examples/MAPDATA"
[ ! -e "$examples/tools" ] || fail "the example generators were installed"
# The working folder's README is a user's: what the files are, not how they were made.
for readme in README.md README.ja.md; do
  [ -f "$examples/$readme" ] || fail "missing: share/mobloc/examples/$readme"
  ! grep -Eqi 'python|tools/|tests?\b' "$examples/$readme" ||
    fail "share/mobloc/examples/$readme is a developer's text"
done

# A PNG's width and height are the two big-endian 32-bit numbers at bytes 16 to 23.
png_size() {
  local bytes
  bytes=$(od -An -tu1 -j16 -N8 -v "$1" | tr -s ' \n' ' ')
  read -r w1 w2 w3 w4 h1 h2 h3 h4 <<<"$bytes"
  echo "$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))x$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))"
}
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/mobloc.png"
  [ -f "$icon" ] || fail "missing icon: ${icon#"$prefix"/}"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "not a PNG: ${icon#"$prefix"/}"
  [ "$(png_size "$icon")" = "${size}x${size}" ] ||
    fail "${icon#"$prefix"/} is $(png_size "$icon"), not ${size}x${size}"
done

echo "== desktop-file-validate"
desktop-file-validate "$desktop" >"$tmp/desktop.log" 2>&1 || {
  cat "$tmp/desktop.log" >&2
  fail "desktop-file-validate rejects the desktop entry"
}
if grep -Eq '(error|warning):' "$tmp/desktop.log"; then
  cat "$tmp/desktop.log" >&2
  fail "desktop-file-validate warns about the desktop entry"
fi

# With and without the network checks (addresses that must answer), strict, and not even a
# pedantic hint: a clean result reads "Validation was successful." without a count of issues.
for net in --no-net ""; do
  echo "== appstreamcli validate --strict --pedantic $net"
  appstreamcli validate --strict --pedantic --explain $net "$metainfo" >"$tmp/appstream.log" 2>&1 || {
    cat "$tmp/appstream.log" >&2
    fail "appstreamcli rejects the metainfo"
  }
  grep -q 'Validation was successful\.$' "$tmp/appstream.log" || {
    cat "$tmp/appstream.log" >&2
    fail "appstreamcli has hints about the metainfo"
  }
done

echo "== manual pages"
# man-db's own check: groff's warnings, and lines too long for an 80-column terminal.
for page in mobloc mobloc-launch; do
  LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l \
    "$prefix/share/man/man1/$page.1" >/dev/null 2>"$tmp/man.log" || fail "man cannot show $page(1)"
  if [ -s "$tmp/man.log" ]; then
    cat "$tmp/man.log" >&2
    fail "man warns about $page(1)"
  fi
  # What man -t prints through, and a UTF-8 terminal: groff's every warning, on both devices.
  for device in utf8 ps; do
    groff -ww -z -man -T"$device" "$prefix/share/man/man1/$page.1" 2>"$tmp/groff.log"
    if [ -s "$tmp/groff.log" ]; then
      cat "$tmp/groff.log" >&2
      fail "groff -T$device warns about $page(1)"
    fi
  done
done
# The Japanese words are shown where the device has their characters, read out in Latin
# letters where it has not, so that none is dropped (the lines joined, as filling breaks them).
shown_on() { groff -man -T"$1" "$prefix/share/man/man1/mobloc.1" 2>/dev/null | tr -s '[:space:]' ' '; }
[[ $(shown_on utf8) == *"ファイル変更の確認"* ]] ||
  fail "mobloc(1) on a UTF-8 terminal lacks the Japanese title of the question"
[[ $(shown_on ascii) == *"Fairu henkou no kakunin"* ]] ||
  fail "mobloc(1) on a device without Japanese lacks the question's title in Latin letters"

echo "== the files name each other"
entry() { sed -n "s/^$1=//p" "$desktop"; }
exec_command=$(entry Exec)
exec_command=${exec_command%% *}
[ -x "$prefix/bin/$exec_command" ] || fail "Exec=$exec_command is not an installed program"
[ "$(entry Exec)" = "$exec_command %f" ] || fail "Exec= does not pass a file on (%f)"
[ "$(entry Icon)" = mobloc ] || fail "Icon= is not mobloc"
[ "$(entry StartupWMClass)" = mobloc ] || fail "StartupWMClass= is not mobloc"
# The menu shows the entry in the desktop's language: Japanese beside English.
for key in 'Name[ja]' GenericName 'GenericName[ja]' 'Comment[ja]' Keywords 'Keywords[ja]'; do
  awk -F= -v key="$key" '$1 == key && $2 != "" { found = 1 } END { exit !found }' "$desktop" ||
    fail "the desktop entry has no $key"
done
for element in '<name xml:lang="ja">' '<summary xml:lang="ja">'; do
  grep -qF "$element" "$metainfo" || fail "the metainfo has no $element"
done
# Scripts are plain text without a type of their own: claiming text/plain would offer the
# editor for every text file.
! grep -q '^MimeType=' "$desktop" || fail "the desktop entry claims a MIME type"
grep -q '<launchable type="desktop-id">mobloc.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch mobloc.desktop"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id differs from its file name"

# launch WORKDIR [BIN_DIR [ARGUMENT...]]: starts the launcher of BIN_DIR (the installed one
# when empty or not given) with the arguments, offscreen, and waits (bounded) until it has
# become the editor beside it; sets launched to its process id.
launch() {
  local tries workdir=$1 bin=${2:-$prefix/bin}
  shift $(($# < 2 ? $# : 2))
  MOBLOC_WORKDIR=$workdir HOME="$tmp/home" QT_QPA_PLATFORM=offscreen \
    "$bin/mobloc-launch" "$@" >"$tmp/launch.log" 2>&1 &
  launched=$!
  for ((tries = 0; tries < 300; tries++)); do
    [ "$(readlink "/proc/$launched/exe" 2>/dev/null)" = "$bin/mobloc" ] && return 0
    [ -e "/proc/$launched" ] || break
    sleep 0.1
  done
  cat "$tmp/launch.log" >&2
  fail "the launcher did not start the editor in $bin"
}
stop() {
  kill "$launched"
  wait "$launched" 2>/dev/null || true
  launched=""
}

echo "== first start: the working folder is made from the examples"
mkdir "$tmp/home"
launch "$tmp/home/servers/mobloc"
[ "$(readlink "/proc/$launched/cwd")" = "$tmp/home/servers/mobloc" ] ||
  fail "the editor does not run in the working folder"
stop
diff -r "$examples" "$tmp/home/servers/mobloc" >/dev/null ||
  fail "the working folder is not a copy of the examples"
[ -w "$tmp/home/servers/mobloc/scripts/sample.txt" ] || fail "the copied script is not writable"
if compgen -G "$tmp/home/servers/mobloc.partial.*" >/dev/null; then
  fail "the launcher left a partial copy behind"
fi

echo "== later start: an existing working folder is used as it is"
mkdir "$tmp/own"
touch "$tmp/own/marker"
launch "$tmp/own"
[ "$(readlink "/proc/$launched/cwd")" = "$tmp/own" ] ||
  fail "the editor does not run in the existing working folder"
stop
[ "$(ls -A "$tmp/own")" = marker ] || fail "the launcher changed an existing working folder"

echo "== a script named from the caller's folder reaches the editor as an absolute path"
mkdir -p "$tmp/caller/sub"
cp "$examples/scripts/sample.txt" "$tmp/caller/sub/my script.txt"
cd "$tmp/caller"
launch "$tmp/own" "" -style fusion "sub/my script.txt"
cd - >/dev/null
expected=$(printf '%s\n' "$prefix/bin/mobloc" -style fusion "$tmp/caller/sub/my script.txt")
[ "$(tr '\0' '\n' <"/proc/$launched/cmdline")" = "$expected" ] ||
  fail "the editor was started as: $(tr '\0' ' ' <"/proc/$launched/cmdline")"
[ "$(readlink "/proc/$launched/cwd")" = "$tmp/own" ] ||
  fail "with a script, the editor does not run in the working folder"
stop

echo "== default working folder: ~/mobloc"
launch ""
[ "$(readlink "/proc/$launched/cwd")" = "$tmp/home/mobloc" ] || fail "the default is not ~/mobloc"
stop

# Every spelling of a folder names it: trailing slashes, "." and ".." parts, spaces, a path
# relative to the folder the launcher is started in, a leading "~".
echo "== the working folder however it is spelt"
mkdir -p "$tmp/caller"
spellings=(
  "$tmp/home/wd1/|$tmp/home/wd1"
  "$tmp/home/wd2/.|$tmp/home/wd2"
  "$tmp/home/wd3//./|$tmp/home/wd3"
  "$tmp/home/not there/../wd4|$tmp/home/wd4"
  "$tmp/home/with space|$tmp/home/with space"
  "relative/wd5|$tmp/caller/relative/wd5"
  "~/wd6|$tmp/home/wd6"
  "~|$tmp/home"
)
for spelling in "${spellings[@]}"; do
  given=${spelling%%|*}
  folder=${spelling#*|}
  cd "$tmp/caller"
  launch "$given"
  cd - >/dev/null
  [ "$(readlink "/proc/$launched/cwd")" = "$folder" ] ||
    fail "MOBLOC_WORKDIR=$given: the editor runs in $(readlink "/proc/$launched/cwd"), not $folder"
  stop
  if [ "$given" != "~" ]; then
    diff -r "$examples" "$folder" >/dev/null ||
      fail "MOBLOC_WORKDIR=$given: $folder is not a copy of the examples"
  fi
done
[ ! -e "$tmp/home/not there" ] || fail "a folder named on the way was made"
if compgen -G "$tmp/home/*.partial.*" >/dev/null || compgen -G "$tmp/caller/relative/*.partial.*" >/dev/null; then
  fail "the launcher left a partial copy behind"
fi
# The home folder held files already: it was used as it was.
[ ! -e "$tmp/home/mapnametable.dat" ] || fail "the examples were copied into a folder in use"

echo "== an empty working folder gets the examples"
mkdir "$tmp/empty"
launch "$tmp/empty"
stop
diff -r "$examples" "$tmp/empty" >/dev/null || fail "the empty working folder did not get the examples"

# launch_fails WORKDIR EXPECTED [LIMIT]: the launcher, with no display and standard error in a
# file, under a file-size limit of LIMIT blocks when given, ends with status 1 and one line
# on standard error that holds EXPECTED.
launch_fails() {
  local status=0
  (
    [ -z "${3:-}" ] || ulimit -f "$3"
    unset DISPLAY WAYLAND_DISPLAY
    MOBLOC_WORKDIR=$1 HOME="$tmp/home" QT_QPA_PLATFORM=offscreen "$prefix/bin/mobloc-launch"
  ) >"$tmp/launch.log" 2>&1 || status=$?
  [ "$status" -eq 1 ] || fail "MOBLOC_WORKDIR=$1: the launcher ended with status $status, not 1"
  [ "$(wc -l <"$tmp/launch.log")" -eq 1 ] && grep -qF -- "mobloc-launch: $2" "$tmp/launch.log" || {
    cat "$tmp/launch.log" >&2
    fail "MOBLOC_WORKDIR=$1: the launcher does not say '$2'"
  }
}

echo "== a first start that fails leaves nothing behind"
# The copy stops at the limit: neither the folder nor the folders above it that were made
# for it stay.
launch_fails "$tmp/home/new/deeper/wd" "the examples cannot be copied into the new working folder $tmp/home/new/deeper/wd: " 4
[ ! -e "$tmp/home/new" ] || fail "a failed first start left $(find "$tmp/home/new" | head -3)"
mkdir "$tmp/empty2"
launch_fails "$tmp/empty2" "the examples cannot be copied into the working folder $tmp/empty2: " 4
[ -z "$(ls -A "$tmp/empty2")" ] || fail "a failed copy into an empty folder left $(ls -A "$tmp/empty2")"
touch "$tmp/a file"
launch_fails "$tmp/a file" "the working folder $tmp/a file is not a folder"
launch_fails "$tmp/a file/wd" "the working folder $tmp/a file/wd cannot be created: "

# scripts/run starts this one: the built editor in a copy of the source tree's examples.
echo "== the build folder's launcher copies examples/ of the source tree"
build_bin=$(cd "$build" && pwd -P)
source_examples=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")/examples
launch "$tmp/run/workdir" "$build_bin"
[ "$(readlink "/proc/$launched/cwd")" = "$tmp/run/workdir" ] ||
  fail "the build folder's launcher does not run the editor in its working folder"
stop
diff -r "$source_examples" "$tmp/run/workdir" >/dev/null ||
  fail "the build folder's working folder is not a copy of $source_examples"
echo "PASS"
