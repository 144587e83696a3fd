# Helpers for driving mobloc in a real X window from outside the process: a private Xvfb
# server on a free display, and bounded waits for windows and for the program's end.
# Sourced by the desktop tests that drive a real window and by scripts/screenshots.
# shellcheck shell=bash

# How long any single wait may take before it counts as a failure, in tenths of a second.
X11_WAIT_TENTHS=${X11_WAIT_TENTHS:-300}

# shellcheck source=tests/desktop/test_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/test_common.sh"

# x11_require_tools [TOOL...]: exits with status 77 (skip) when a tool the session needs is missing.
x11_require_tools() {
  require_tools Xvfb xauth mcookie xdotool xwininfo "$@"
}

# x11_start_session DIR: starts Xvfb (1280x1024, 24 bits) on the first free display with a
# cookie of its own kept in DIR, and exports DISPLAY and XAUTHORITY for it. Sets X11_PID.
x11_start_session() {
  local dir=$1 cookie display="" tries
  cookie=$(mcookie)
  # The server takes every cookie of its file whatever the display number in it.
  xauth -q -f "$dir/server.xauth" add :0 . "$cookie" 2>/dev/null
  # The file exists before the server starts, so the first poll cannot find it missing.
  : >"$dir/display"
  # -noreset: by default the server resets itself whenever its last client leaves (each
  # xdotool call is a client), and refuses connections while it does; a program started at
  # that moment on a busy machine would fail to reach the display.
  Xvfb -displayfd 5 -auth "$dir/server.xauth" -screen 0 1280x1024x24 -nolisten tcp -noreset \
    5>"$dir/display" 2>"$dir/xvfb.log" &
  X11_PID=$!
  for ((tries = 0; tries < X11_WAIT_TENTHS; tries++)); do
    display=$(cat "$dir/display" 2>/dev/null || true)
    [ -n "$display" ] && break
    x11_running "$X11_PID" || break
    sleep 0.1
  done
  if [ -z "$display" ]; then
    cat "$dir/xvfb.log" >&2
    echo "SKIP: Xvfb did not start"
    exit 77
  fi
  xauth -q -f "$dir/client.xauth" add ":$display" . "$cookie" 2>/dev/null
  export DISPLAY=":$display" XAUTHORITY="$dir/client.xauth"
}

# x11_editor_environment DIR: what the editor is started with in the session: the real
# platform, Qt's own dialogs, and a private runtime folder and settings folder in DIR (Qt's
# file dialog keeps its state in the user's settings, which a test leaves alone). Under AddressSanitizer the
# X keyboard library hands strndup a buffer without a final NUL, which strict string checks
# report at start-up; everything else stays checked.
x11_editor_environment() {
  export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=
  export XDG_RUNTIME_DIR="$1/runtime" XDG_CONFIG_HOME="$1/config"
  mkdir -m 700 "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
  if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
  fi
}

# x11_editor_test: the start of a test that drives the editor in a session of its own: the
# test's temporary folder (TEST_TMP, make_test_folder), a private X server and the editor's
# environment in it. When the test ends, an editor still running under $pid is ended and
# the server stopped before the folder goes.
x11_editor_test() {
  make_test_folder x11_end_editor x11_stop_session
  x11_start_session "$TEST_TMP"
  x11_editor_environment "$TEST_TMP"
}

# x11_end_editor: ends the editor the test started as $pid, if it still runs.
x11_end_editor() {
  if [ -n "${pid:-}" ] && x11_running "$pid"; then
    kill "$pid" 2>/dev/null || true
  fi
}

x11_stop_session() {
  if [ -n "${X11_PID:-}" ]; then
    kill "$X11_PID" 2>/dev/null || true
    wait "$X11_PID" 2>/dev/null || true
    X11_PID=""
  fi
}

# x11_running PID: true while the process runs (a child that has ended but was not waited
# for yet counts as ended).
x11_running() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [[ $stat != Z* ]]
}

# x11_visible_windows: ids of the mapped top-level windows of the program (class mobloc).
x11_visible_windows() {
  xdotool search --onlyvisible --classname '^mobloc$' 2>/dev/null || true
}

# x11_window_name ID: the window's caption.
x11_window_name() {
  xdotool getwindowname "$1"
}

# x11_wait_window PID REGEX [EXCLUDE_ID]: prints the id of the first visible window of the
# program whose caption matches the extended REGEX (other than EXCLUDE_ID). Fails when the
# program ends first or the wait runs out.
x11_wait_window() {
  local pid=$1 regex=$2 exclude=${3:-} tries id
  for ((tries = 0; tries < X11_WAIT_TENTHS; tries++)); do
    for id in $(x11_visible_windows); do
      [ "$id" = "$exclude" ] && continue
      if x11_window_name "$id" 2>/dev/null | grep -Eq -- "$regex"; then
        echo "$id"
        return 0
      fi
    done
    x11_running "$pid" || fail "mobloc ended while waiting for a window matching '$regex'"
    sleep 0.1
  done
  fail "no window matching '$regex' appeared; windows: $(x11_describe_windows)"
}

# x11_describe_windows: the captions of the visible windows, for failure messages.
x11_describe_windows() {
  local id
  for id in $(x11_visible_windows); do
    printf '[%s] ' "$(x11_window_name "$id" 2>/dev/null)"
  done
}

# x11_focus ID: gives the window the keyboard focus and waits until it has it.
x11_focus() {
  local id=$1 tries
  for ((tries = 0; tries < X11_WAIT_TENTHS; tries++)); do
    xdotool windowfocus "$id" 2>/dev/null || true
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ] && return 0
    sleep 0.1
  done
  fail "window $id did not take the keyboard focus"
}

# x11_quit_editor PID MAIN_ID: ends the editor by Ctrl+Q in its main window, waits for its
# end, and fails unless it ended with status 0.
x11_quit_editor() {
  x11_focus "$2"
  xdotool key --clearmodifiers ctrl+q
  x11_wait_exit "$1"
  [ "$X11_STATUS" -eq 0 ] || fail "Ctrl+Q ended mobloc with status $X11_STATUS"
}

# x11_wait_exit PID: waits for the program to end and sets X11_STATUS to its exit status.
# shellcheck disable=SC2034 # X11_STATUS is read by the callers
x11_wait_exit() {
  local pid=$1 tries
  for ((tries = 0; tries < X11_WAIT_TENTHS; tries++)); do
    x11_running "$pid" || break
    sleep 0.1
  done
  if x11_running "$pid"; then
    kill "$pid" 2>/dev/null || true
    fail "mobloc did not end; windows: $(x11_describe_windows)"
  fi
  X11_STATUS=0
  wait "$pid" || X11_STATUS=$?
}
