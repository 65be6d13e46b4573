#!/bin/sh
# Starts Tresvane from the desktop's menu in a working folder of its own, ~/Tresvane: the program
# keeps its settings (tv3.cnf), the last problem (last.pro), the report (last.sol), its page files
# and the read-me and manual in the folder it is started in. The sample problems are put there the
# first time, and never over a file of the same name.
set -eu

here=$(dirname "$(readlink -f "$0")")
work="${HOME:?HOME is not set}/Tresvane"
examples="$here/../share/tresvane/examples"

if ! mkdir -p "$work"; then
  echo "tresvane-desktop: cannot make the working folder $work" >&2
  exit 1
fi
if [ -d "$examples" ]; then
  for file in "$examples"/*.pro "$examples"/*.csv; do
    [ -f "$file" ] || continue
    [ -e "$work/${file##*/}" ] || cp "$file" "$work/" || true
  done
fi
cd "$work"
exec "$here/tresvane" "$@"
