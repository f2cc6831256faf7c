#!/usr/bin/env bash
# Installs every package the project needs from Debian's apt. Safe to run again: it only asks apt
# when something is missing, so a machine that has everything gets through in a second.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-webengine-dev
  libgl-dev
  xvfb
  fonts-noto-cjk fonttools
  libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev libsodium-dev
  libboost-dev libboost-system-dev zlib1g-dev
  tzdata
)

# One query for all of them (a query per package takes seconds on a busy machine); it fails when
# one is unknown to dpkg, which only means missing.
installed=" $(dpkg-query -W -f='${Package}:${Status}\n' "${packages[@]}" 2>/dev/null |
  sed -n 's/:install ok installed$//p' | tr '\n' ' ' || true) "
missing=()
for p in "${packages[@]}"; do
  [[ "$installed" == *" $p "* ]] || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
