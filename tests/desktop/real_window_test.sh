#!/usr/bin/env bash
# Starts the built editor in a real X window (a private Xvfb server) and checks from outside
# the process what a user sees: the main window, the open dialog on Ctrl+O, the map window
# after a script has been chosen, the end on Ctrl+Q, a script given on the command line
# (opened, or the open command's message when it is missing), the start-up failure in a
# folder without the reference tables (its message, its line on standard error, exit
# status 1), and the launcher's failure shown in a message box when it has no terminal.
#   real_window_test.sh MOBLOC EXAMPLES_DIR
# Exits 77 (skipped) when Xvfb or the X tools are not installed.
set -euo pipefail

mobloc=$1
examples=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=x11_session.sh
source "$here/x11_session.sh"

x11_require_tools fc-list
[ -x "$mobloc" ] || fail "no executable at $mobloc"
[ -f "$examples/mapnametable.dat" ] || fail "no example folder at $examples"
fonts=$(fc-list : family 2>/dev/null || true)
if [[ $fonts != *IPAGothic* ]]; then
  fail "the IPA fonts are not installed (debian/control)"
fi

x11_editor_test
tmp=$TEST_TMP

echo "== start in a copy of the example folder"
cp -R "$examples" "$tmp/work"
cd "$tmp/work"
"$mobloc" >"$tmp/mobloc.log" 2>&1 &
pid=$!
main=$(x11_wait_window "$pid" "$MAIN_CAPTION")
echo "main window $main: $(x11_window_name "$main")"
shown=$(x11_describe_windows)
if [[ $shown == *現在選択中のマップ* ]]; then
  fail "the map window is shown before a script has been opened"
fi

echo "== Ctrl+O, type the script's path, Enter"
x11_focus "$main"
xdotool key --clearmodifiers ctrl+o
dialog=$(x11_wait_window "$pid" '.' "$main")
echo "file dialog $dialog: $(x11_window_name "$dialog")"
x11_focus "$dialog"
xdotool type --delay 10 "$tmp/work/scripts/sample.txt"
xdotool key Return
map=$(x11_wait_window "$pid" "$MAP_CAPTION" "$main")
echo "map window $map: $(x11_window_name "$map")"

echo "== Ctrl+Q"
x11_quit_editor "$pid" "$main"

echo "== start with a script: it is opened as Ctrl+O opens it, the map window shown"
"$mobloc" scripts/sample.txt >"$tmp/mobloc.log" 2>&1 &
pid=$!
main=$(x11_wait_window "$pid" "$MAIN_CAPTION")
map=$(x11_wait_window "$pid" "$MAP_CAPTION" "$main")
echo "map window $map: $(x11_window_name "$map")"
x11_quit_editor "$pid" "$main"

echo "== start with a missing script: the open command's message, then the editor goes on"
"$mobloc" scripts/missing.txt >"$tmp/mobloc.log" 2>&1 &
pid=$!
message=$(x11_wait_window "$pid" '^ファイルオープンエラー$')
echo "message window $message: $(x11_window_name "$message")"
x11_focus "$message"
xdotool key Return
main=$(x11_wait_window "$pid" "$MAIN_CAPTION")
shown=$(x11_describe_windows)
if [[ $shown == *現在選択中のマップ* || $shown == *ファイルオープンエラー* ]]; then
  fail "after the message the windows are: $shown"
fi
x11_quit_editor "$pid" "$main"

echo "== start in a folder without the tables"
mkdir "$tmp/empty"
cd "$tmp/empty"
"$mobloc" >"$tmp/mobloc.log" 2>"$tmp/stderr.log" &
pid=$!
message=$(x11_wait_window "$pid" '.')
echo "message window $message: $(x11_window_name "$message")"
shown=$(x11_describe_windows)
if [[ $shown == *"Pellum MonsterAllocationScriptData Editor"* ]]; then
  fail "the main window is shown although the tables are missing"
fi
x11_focus "$message"
xdotool key Return
x11_wait_exit "$pid"
[ "$X11_STATUS" -eq 1 ] || fail "a start without the tables ended with status $X11_STATUS, not 1"
echo "ended with status $X11_STATUS"
# Besides the message, one line on standard error names the table and the working folder.
expected="mobloc: cannot start: mapnametable.dat: File not found (run-time error 53); working folder: $(pwd -P)"
[ "$(grep -cxF -- "$expected" "$tmp/stderr.log")" -eq 1 ] ||
  fail "standard error does not hold the line '$expected' once: $(cat "$tmp/stderr.log")"

# Started from the desktop menu nobody reads standard error: the launcher that cannot prepare
# its working folder says why in a message box as well.
echo "== the launcher fails without a terminal: its report in a message box"
launcher=$(dirname "$mobloc")/mobloc-launch
[ -x "$launcher" ] || fail "no launcher beside $mobloc"
touch "$tmp/not a folder"
MOBLOC_WORKDIR="$tmp/not a folder" "$launcher" </dev/null >"$tmp/mobloc.log" 2>"$tmp/stderr.log" &
pid=$!
message=$(x11_wait_window "$pid" '^mobloc$')
echo "message window $message: $(x11_window_name "$message")"
x11_focus "$message"
xdotool key Return
x11_wait_exit "$pid"
[ "$X11_STATUS" -eq 1 ] || fail "the failed launcher ended with status $X11_STATUS, not 1"
expected="mobloc-launch: the working folder $tmp/not a folder is not a folder"
[ "$(cat "$tmp/stderr.log")" = "$expected" ] ||
  fail "the launcher's standard error is not '$expected': $(cat "$tmp/stderr.log")"
echo "PASS"
