# Helpers shared by the desktop tests (sourced).
# shellcheck shell=bash

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# require_tools TOOL...: exits with status 77 (skip) when any of the tools is not installed.
require_tools() {
  local tool missing=()
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIP: missing ${missing[*]} (the Build-Depends of debian/control: scripts/test installs them)"
    exit 77
  fi
}

# The captions of the editor's windows, as extended regular expressions (x11_wait_window).
# shellcheck disable=SC2034 # read by the scripts that source this one
MAIN_CAPTION='^Pellum MonsterAllocationScriptData Editor$'
# shellcheck disable=SC2034
MAP_CAPTION='^現在選択中のマップ最大幅\(X [^ ]* Y [^ ]*\)$'

# make_test_folder [STEP...]: makes the test's temporary folder and sets TEST_TMP to it; the
# editor's state folder (its journal of unsaved changes, the backups of its saves) lies in it
# too, never in the user's. When the test ends, however it ends, the editor's output ($TEST_TMP/mobloc.log) is shown if the
# test failed, the commands STEP... run (each one word, for example a function that stops
# what the test started), and the folder is removed.
make_test_folder() {
  TEST_TMP=$(mktemp -d)
  export XDG_STATE_HOME="$TEST_TMP/state"
  TEST_END_STEPS=("$@")
  trap end_test EXIT
}

end_test() {
  local status=$? step
  if [ "$status" -ne 0 ] && [ -s "$TEST_TMP/mobloc.log" ]; then
    echo "--- output of mobloc:" >&2
    cat "$TEST_TMP/mobloc.log" >&2
  fi
  for step in "${TEST_END_STEPS[@]}"; do
    "$step"
  done
  rm -rf "$TEST_TMP"
}
