#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the game needs.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri
  libbullet-dev libenet-dev libcurl4-openssl-dev libssl-dev libasio-dev
  nlohmann-json3-dev libopenal-dev libimgui-dev libstb-dev libsecret-1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev libsodium-dev libsqlite3-dev libpq-dev postgresql
  fonts-dejavu-core fonts-noto-cjk
  xvfb xauth imagemagick
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  echo "Installing ${missing[*]} needs root: asking sudo." >&2
  sudo=(sudo)
else
  echo "These packages are missing and installing them needs root (no sudo found): ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
