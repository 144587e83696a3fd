# Shared by scripts/run and scripts/test: install what is missing, configure, build.
# shellcheck shell=bash

MOBLOC_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# mobloc_install_packages FILE... : installs the Debian packages listed in the files that are
# not installed yet; nothing at all when every one is present.
mobloc_install_packages() {
  local wanted=() missing=() name
  for list in "$@"; do
    while read -r name; do
      name=${name%%#*}
      name=${name//[[:space:]]/}
      [ -n "$name" ] && wanted+=("$name")
    done <"$list"
  done
  for name in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$name")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# mobloc_build DIR [cmake options...] : configures and builds into DIR.
mobloc_build() {
  local dir=$1
  shift
  local generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$MOBLOC_ROOT" -B "$dir" "${generator[@]}" "$@"
  else
    cmake -S "$MOBLOC_ROOT" -B "$dir" "$@" >/dev/null
  fi
  cmake --build "$dir" --parallel "$(nproc)"
}
