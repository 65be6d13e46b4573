#!/usr/bin/env bash
# Checks what a user's machine gets from Tresvane, installed either way:
#   tree     cmake --install into a scratch root, as `cmake --install build --prefix /usr` would
#   package  the Debian package that cpack writes, its control data, its listing, and the tree
#            that dpkg unpacks from it
# In both: exactly the expected files, the menu entry and the software-centre description pass
# their validators, the icons have their sizes, the launcher starts the program in ~/Tresvane with
# the sample problems, and the installed command-line solver solves a sample problem.
#
# Usage: check_install.sh tree|package BUILD-DIR SOURCE-DIR VERSION
set -euo pipefail

mode=$1 build=$2 source=$3 version=$4
id=org.tresvane.Tresvane

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

need() {
  command -v "$1" >/dev/null || {
    echo "FAIL: $1 is missing (Debian package $2; scripts/install-deps.sh installs it)" >&2
    exit 1
  }
}

# Every file under /usr, with the sample problems as the repository has them.
expected_files() {
  {
    printf '%s\n' \
      usr/bin/tresvane usr/bin/tresvane-batch usr/bin/tresvane-desktop usr/bin/tresvane-rack \
      "usr/share/applications/$id.desktop" \
      "usr/share/metainfo/$id.metainfo.xml" \
      "usr/share/icons/hicolor/scalable/apps/$id.svg" \
      "usr/share/icons/hicolor/32x32/apps/$id.png" \
      "usr/share/icons/hicolor/64x64/apps/$id.png" \
      usr/share/doc/tresvane/copyright \
      usr/share/doc/tresvane/readme.txt \
      usr/share/doc/tresvane/tv30-404.txt
    for example in "$source"/examples/*.pro "$source"/examples/*.csv; do
      echo "usr/share/tresvane/examples/${example##*/}"
    done
  } | sort
}

# Width and height of a PNG file, from its header.
png_size() {
  local bytes
  bytes=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' \n' ' ')
  read -r w1 w2 w3 w4 h1 h2 h3 h4 <<<"$bytes"
  echo "$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))x$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))"
}

# A key of the main group, or of the group given second ("Desktop Action new-cutting-list").
desktop_key() {
  local group=${2:-Desktop Entry}
  sed -n "/^\[$group\]/,/^\[/ s/^$1=//p" "$root/usr/share/applications/$id.desktop"
}

check_files() {
  diff -u <(expected_files) <(cd "$root" && find usr \( -type f -o -type l \) | sort) ||
    fail "the installed files differ from the expected ones (- expected, + installed)"
  for program in tresvane tresvane-batch tresvane-desktop tresvane-rack; do
    [[ -x "$root/usr/bin/$program" ]] || fail "usr/bin/$program is not executable"
  done
  for size in 32x32 64x64; do
    local got
    got=$(png_size "$root/usr/share/icons/hicolor/$size/apps/$id.png")
    [[ "$got" == "$size" ]] || fail "the $size icon is $got"
  done
  cmp -s "$root/usr/share/doc/tresvane/tv30-404.txt" "$source/src/files/docs/tv30-404.txt" ||
    fail "the installed manual is not the repository's"
}

check_descriptions() {
  local desktop="$root/usr/share/applications/$id.desktop"
  local metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $id.metainfo.xml"

  # The menu entry starts the launcher, shows the installed icon and takes over no file types.
  [[ "$(desktop_key Exec)" == tresvane-desktop ]] || fail "Exec is '$(desktop_key Exec)'"
  [[ "$(desktop_key Icon)" == "$id" ]] || fail "Icon is '$(desktop_key Icon)'"
  # Its actions open an empty cutting list window and the rack window.
  [[ "$(desktop_key Actions)" == "new-cutting-list;rack;" ]] ||
    fail "Actions is '$(desktop_key Actions)'"
  local name exec_line
  while IFS='|' read -r group name exec_line; do
    local action="Desktop Action $group"
    [[ "$(desktop_key Name "$action")" == "$name" ]] ||
      fail "the action $group is named '$(desktop_key Name "$action")'"
    [[ "$(desktop_key Exec "$action")" == "$exec_line" ]] ||
      fail "the action $group runs '$(desktop_key Exec "$action")'"
  done <<'ACTIONS'
new-cutting-list|New cutting list|tresvane-desktop --cutting-list
rack|Stock rack|tresvane-desktop --rack-window
ACTIONS
  grep -q '^MimeType=' "$desktop" && fail "the menu entry claims file types"
  grep -qx "  <launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the description does not launch $id.desktop"
  grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "the description names no release $version"
  return 0
}

# The launcher run with a stand-in program beside it: the folder it starts in, the samples it
# copies, and a user's own file of a sample's name left alone.
check_launcher_logic() {
  local fake="$scratch/fake" home="$scratch/home-logic"
  mkdir -p "$fake/bin" "$fake/share/tresvane/examples" "$home/Tresvane"
  cp "$root/usr/bin/tresvane-desktop" "$fake/bin/"
  printf '#!/bin/sh\necho "started in $PWD with $#"\n' >"$fake/bin/tresvane"
  chmod +x "$fake/bin/tresvane"
  echo sample >"$fake/share/tresvane/examples/a.pro"
  echo sample >"$fake/share/tresvane/examples/b.csv"
  echo mine >"$home/Tresvane/a.pro"

  local said
  said=$(HOME="$home" "$fake/bin/tresvane-desktop")
  [[ "$said" == "started in $home/Tresvane with 0" ]] || fail "launcher: $said"
  [[ "$(cat "$home/Tresvane/a.pro")" == mine ]] || fail "launcher replaced the user's a.pro"
  [[ "$(cat "$home/Tresvane/b.csv" 2>/dev/null)" == sample ]] || fail "launcher: no b.csv"

  # A home where no folder can be made: a message and a failure, and the program not started.
  local out status=0
  out=$(HOME=/dev/null "$fake/bin/tresvane-desktop" 2>&1) || status=$?
  [[ $status -ne 0 && "$out" == *"cannot make the working folder /dev/null/Tresvane"* ]] ||
    fail "launcher without a home folder: status $status, '$out'"
  [[ "$out" != *"started in"* ]] || fail "launcher started the program without its folder"
}

# The real launcher and program of the installed tree, on a machine without a display: the
# folder and the samples are there, and the program itself ran and explained why it stopped.
check_launcher_installed() {
  local home="$scratch/home" out status=0
  mkdir -p "$home"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$home" \
    "$root/usr/bin/tresvane-desktop" 2>&1) || status=$?
  [[ $status -eq 1 && "$out" == *"no display is available"* ]] ||
    fail "installed launcher: status $status, '$out'"
  diff <(cd "$source/examples" && ls -- *.pro *.csv) <(cd "$home/Tresvane" && ls) ||
    fail "~/Tresvane does not hold the sample problems"
}

# The installed command-line solver on an installed sample problem.
check_batch() {
  local work="$scratch/batch" status=0
  mkdir -p "$work"
  local problem
  problem=$(cd "$root/usr/share/tresvane/examples" && ls -- *.pro | head -n 1)
  (cd "$work" && "$root/usr/bin/tresvane-batch" "$root/usr/share/tresvane/examples/$problem" \
    >"$scratch/batch.out" 2>&1) || status=$?
  [[ $status -eq 0 && -s "$work/last.sol" ]] ||
    fail "tresvane-batch $problem: status $status, $(head -n 3 "$scratch/batch.out")"
}

# A field of the package's control data.
control_field() { dpkg-deb -f "$1" "$2"; }

# The package's control data: its name and version, the Qt libraries and fonts it depends on.
check_control() {
  local deb=$1
  [[ "$(control_field "$deb" Package)" == tresvane ]] || fail "Package is not tresvane"
  [[ "$(control_field "$deb" Version)" == "$version" ]] || fail "Version is not $version"
  [[ "$(control_field "$deb" Architecture)" == "$(dpkg --print-architecture)" ]] ||
    fail "Architecture is $(control_field "$deb" Architecture)"
  # The names of the packages depended on, without their versions.
  local depends names
  depends=$(control_field "$deb" Depends)
  names=$(tr ',' '\n' <<<"$depends" | sed 's/(.*)//; s/[[:space:]]//g')
  for needed in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 fonts-liberation \
    fonts-dejavu-core coinor-libcbc3; do
    grep -qx -- "$needed" <<<"$names" || fail "Depends lacks $needed: $depends"
  done
  [[ "$(control_field "$deb" Recommends)" == fonts-wine ]] ||
    fail "Recommends is '$(control_field "$deb" Recommends)'"
  [[ -n "$(control_field "$deb" Description)" ]] || fail "no Description"
}

# Owner root, programs 755, data 644, as the listing of the package shows them.
check_listing() {
  local deb=$1
  dpkg-deb -c "$deb" | awk -v fails=0 '
    $2 != "root/root" { print "FAIL: owner " $2 " of " $6; fails++ }
    /^-/ && $6 ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x" { print "FAIL: mode " $1 " of " $6; fails++ }
    /^-/ && $6 !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--" { print "FAIL: mode " $1 " of " $6; fails++ }
    /^d/ && $1 != "drwxr-xr-x" { print "FAIL: mode " $1 " of " $6; fails++ }
    END { exit fails > 0 }' >&2 || fail "the package's listing has wrong owners or modes"
}

need desktop-file-validate desktop-file-utils
need appstreamcli appstream

case "$mode" in
  tree)
    DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
    ;;
  package)
    need cpack cmake
    need dpkg-deb dpkg
    cpack --config "$build/CPackConfig.cmake" -B "$scratch/cpack" >"$scratch/cpack.log" 2>&1 || {
      cat "$scratch/cpack.log" >&2
      echo "FAIL: cpack" >&2
      exit 1
    }
    deb="$scratch/cpack/tresvane_${version}_$(dpkg --print-architecture).deb"
    [[ -f "$deb" ]] || {
      echo "FAIL: no $deb; cpack wrote: $(ls "$scratch/cpack")" >&2
      exit 1
    }
    check_control "$deb"
    check_listing "$deb"
    dpkg-deb -x "$deb" "$root"
    ;;
  *)
    echo "usage: $0 tree|package BUILD-DIR SOURCE-DIR VERSION" >&2
    exit 2
    ;;
esac

check_files
check_descriptions
check_launcher_logic
check_launcher_installed
check_batch

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "the installed $mode holds what a user needs"
