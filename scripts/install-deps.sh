#!/usr/bin/env bash
# Installs the Debian packages Vorlen needs to build, test and run, and only
# those that are missing: a machine that has them all is left alone (no
# package-list refresh, no reinstall), so running this twice is harmless.
#   scripts/install-deps.sh            what the normal and sanitizer builds need
#   scripts/install-deps.sh --aarch64  what the ARM cross build and its run
#                                      under qemu need (scripts/test-aarch64.sh)
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev
  fonts-liberation2
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xdg-utils
  poppler-utils
  texlive-latex-base
  clang libclang-rt-14-dev
  dpkg-dev file desktop-file-utils appstream appstream-util shared-mime-info man-db
)
if [[ ${1:-} == --aarch64 ]]; then
  # The cross compiler brings the ARM C and C++ libraries that qemu runs the
  # tests with; GoogleTest is built from the sources of googletest.
  packages=(cmake ninja-build googletest g++-aarch64-linux-gnu qemu-user)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -eq 0 ]] || sudo=sudo
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
