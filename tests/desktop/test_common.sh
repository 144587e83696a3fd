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
