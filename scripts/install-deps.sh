#!/usr/bin/env bash
# Installs the Debian packages that building, testing and packaging Tresvane need, when any is
# missing: on a minimal Debian 12 with nothing but this repository, the test command then passes.
# Usage: scripts/install-deps.sh [extra-package ...]
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev
  # Cbc's pkg-config file links zlib, which its -dev packages do not bring along.
  coinor-libcbc-dev zlib1g-dev
  # JSON for the job files: header-only, well kept, in Debian, and its numbers read back exactly
  # as written (shortest round-trip digits), so a job file round-trips.
  nlohmann-json3-dev
  # The QR codes of the labels; the tests read them back with zbarimg from the rendered pages.
  libqrencode-dev zbar-tools
  # The rack: an SQLite file by default, a PostgreSQL database for a shop of several saws; the
  # tests start a server of their own from the postgresql package's programs.
  libsqlite3-dev sqlite3 libpq-dev postgresql
  clang-format locales
  clang libclang-rt-14-dev
  xvfb xdotool openbox fonts-liberation fonts-dejavu-core fonts-wine poppler-utils
  # xprop reads the order of the windows that the window manager stacks, in the runs under openbox.
  x11-utils
  desktop-file-utils appstream dpkg-dev file
  git
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  # Without recommends: a GTK platform theme would otherwise come along and make the file
  # dialogs native ones.
  apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The tests run once under a comma-decimal locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
fi
