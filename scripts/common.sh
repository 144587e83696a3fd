# Shared by the scripts: install what is missing, configure, build.
# What building and testing need is listed once, as the Build-Depends of debian/control:
# the build tools unmarked, what only the tests need marked <!nocheck>, and what only the
# fuzz harnesses need marked <pkg.mobloc.fuzz>. What the editor needs to run is the
# Depends of the binary package there.
# shellcheck shell=bash

MOBLOC_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Runs apt-get as root: itself when root, otherwise through sudo.
mobloc_apt_get() {
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "$@"
}

# mobloc_install_build_deps [PROFILE...]: installs the Build-Depends of debian/control that
# are missing, for the build profiles given (none: building and every test; nocheck: the
# build alone; pkg.mobloc.fuzz adds the fuzz harnesses' compiler). Does nothing when every
# one is installed.
mobloc_install_build_deps() {
  local profiles=() list
  if [ $# -gt 0 ]; then
    list=$(IFS=,; echo "$*")
    profiles=(-P "$list")
  fi
  if command -v dpkg-checkbuilddeps >/dev/null 2>&1 &&
    (cd "$MOBLOC_ROOT" && dpkg-checkbuilddeps "${profiles[@]}" 2>/dev/null); then
    return 0
  fi
  echo "Installing the missing build dependencies of debian/control"
  mobloc_apt_get update -qq
  # apt reads debian/control of the source folder it is given.
  (cd "$MOBLOC_ROOT" &&
    mobloc_apt_get build-dep -y -qq --no-install-recommends "${profiles[@]}" ./)
}

# mobloc_run_deps: the packages the binary package in debian/control depends on by name
# (the libraries it links come from its substitution variables and are left out), one a
# line.
mobloc_run_deps() {
  awk '
    /^Package:/ { binary = 1 }
    binary && /^[^ \t]/ { in_depends = ($1 == "Depends:"); sub(/^Depends:/, "") }
    binary && in_depends { print }
  ' "$MOBLOC_ROOT/debian/control" | tr ',' '\n' |
    sed -e 's/([^)]*)//g' -e 's/[[:space:]]//g' -e '/^\$/d' -e '/^$/d'
}

# mobloc_install_run_deps: installs what mobloc_run_deps names that is missing.
mobloc_install_run_deps() {
  local deps
  mapfile -t deps < <(mobloc_run_deps)
  mobloc_install_packages "${deps[@]}"
}

# mobloc_install_packages NAME...: installs the Debian packages named that are not installed
# yet; nothing at all when every one is present.
mobloc_install_packages() {
  local name missing=()
  for name in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$name")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  mobloc_apt_get update -qq
  mobloc_apt_get install -y -qq --no-install-recommends "${missing[@]}"
}

# mobloc_configure DIR [cmake options...] : configures DIR (Ninja where it is installed).
mobloc_configure() {
  local dir=$1
  shift
  local generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$MOBLOC_ROOT" -B "$dir" "${generator[@]}" "$@"
  else
    cmake -S "$MOBLOC_ROOT" -B "$dir" "$@" >/dev/null
  fi
}

# mobloc_build DIR [cmake options...] : configures and builds every target into DIR.
mobloc_build() {
  mobloc_configure "$@"
  cmake --build "$1" --parallel "$(nproc)"
}
