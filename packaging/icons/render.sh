#!/usr/bin/env bash
# Renders the icon's pixel sizes from its drawing, after a change to org.tresvane.Tresvane.svg.
# Needs rsvg-convert (Debian package librsvg2-bin). The PNG files are kept in the repository, so
# building and packaging need no renderer.
set -euo pipefail
cd "$(dirname "$0")"
for size in 32 64; do
  mkdir -p "${size}x${size}"
  rsvg-convert --width "$size" --height "$size" org.tresvane.Tresvane.svg \
    --output "${size}x${size}/org.tresvane.Tresvane.png"
done
