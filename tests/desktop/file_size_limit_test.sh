#!/usr/bin/env bash
# Runs the built editor in a real X window (a private Xvfb server) under a file-size limit
# (RLIMIT_FSIZE, what `ulimit -f` sets) that lets a script be read but not written longer,
# and checks from outside the process that a save (Ctrl+W) and a new placement that run
# past the limit each end in the error message, not in the end of the editor, and leave the
# script as it was: no temporary file, no torn line.
#   file_size_limit_test.sh MOBLOC EXAMPLES_DIR
# Exits 77 (skipped) when Xvfb, the X tools or prlimit are not installed.
set -euo pipefail

mobloc=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
examples=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=x11_session.sh
source "$here/x11_session.sh"

x11_require_tools prlimit cmp
[ -x "$mobloc" ] || fail "no executable at $mobloc"
[ -f "$examples/scripts/sample.txt" ] || fail "no example script in $examples"
# A signal this shell was started with ignored stays ignored in every program it starts, and
# the shell cannot set it back; env can, just before it starts the editor.
if ! env --default-signal=XFSZ true 2>/dev/null; then
  echo "SKIP: env cannot reset a signal to its default action (coreutils 8.31 or later)"
  exit 77
fi

x11_editor_test
tmp=$TEST_TMP
error_caption='^不明なエラー$'

cp -R "$examples" "$tmp/work"
cd "$tmp/work"
# The sample's data lines ended by LF alone: a save writes CR LF after each, so the saved
# file is longer than the file read by one byte a line.
script="$tmp/work/scripts/limit.txt"
grep -av '^/' scripts/sample.txt | grep -av '^[[:space:]]*$' | tr -d '\r' >"$script"
cp "$script" "$tmp/limit.orig"
lines=$(wc -l <"$script")
size=$(stat -c %s "$script")
[ "$lines" -ge 3 ] || fail "the example script has fewer than 3 data lines"
# Room for two bytes more: too little for the save, and part of a new line only.
limit=$((size + 2))
listing() { ls -A "$tmp/work/scripts"; }
listed=$(listing)

echo "== the limit kills a program that does not ignore SIGXFSZ"
status=$({
  prlimit --fsize="$limit" -- env --default-signal=XFSZ \
    dd if=/dev/zero of="$tmp/probe" bs="$((limit + 100))" count=1
  echo $?
} 2>/dev/null)
[ "$status" -eq $((128 + 25)) ] ||
  fail "dd past the limit ended with status $status, not by SIGXFSZ: the test would prove nothing"

echo "== start under a limit of $limit bytes, open a script of $size bytes"
prlimit --fsize="$limit" -- env --default-signal=XFSZ "$mobloc" >"$tmp/mobloc.log" 2>&1 &
pid=$!
main=$(x11_wait_window "$pid" "$MAIN_CAPTION")
x11_focus "$main"
xdotool key --clearmodifiers ctrl+o
dialog=$(x11_wait_window "$pid" '.' "$main")
x11_focus "$dialog"
xdotool type --delay 10 "$script"
xdotool key Return
map=$(x11_wait_window "$pid" "$MAP_CAPTION" "$main")
echo "map window $map: $(x11_window_name "$map")"

# close_error_message WHAT: waits for the unknown-error message, checks that the editor still
# runs and the script is intact, and closes the message.
close_error_message() {
  local message
  message=$(x11_wait_window "$pid" "$error_caption" "$main")
  echo "message window $message: $(x11_window_name "$message")"
  x11_running "$pid" || fail "mobloc ended after $1"
  cmp -s "$script" "$tmp/limit.orig" || fail "$1 changed the script"
  [ "$(listing)" = "$listed" ] || fail "$1 left files behind: $(listing)"
  x11_focus "$message"
  xdotool key Return
}

echo "== Ctrl+S, Ctrl+W: the save runs past the limit"
x11_focus "$main"
xdotool key --clearmodifiers ctrl+s
xdotool key --clearmodifiers ctrl+w
close_error_message "the save"

echo "== Ctrl+I, the new-placement button, Yes: the appended line runs past the limit"
x11_focus "$main"
xdotool key --clearmodifiers ctrl+i
# The middle of the button "新たにモンスターを配置（追加）" below the menu bar, where the
# form places it.
xdotool mousemove --window "$main" 100 287 click 1
question=$(x11_wait_window "$pid" '^新規項目追加$' "$main")
x11_focus "$question"
xdotool key Return
close_error_message "the new placement"

echo "== Ctrl+Q"
x11_quit_editor "$pid" "$main"
echo "PASS"
