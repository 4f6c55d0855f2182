#!/usr/bin/env bash
# Builds the Debian packages with dpkg-buildpackage in a fresh copy of the
# source tree, cut off from the network, and moves them into OUT.
#
# Usage: scripts/build-deb.sh COPY SOURCES OUT
#   COPY     where the tree is copied to and built; dpkg-buildpackage writes
#            the packages and build.log beside it
#   SOURCES  the source packages that scripts/wasm-libs.sh --fetch unpacked
#   OUT      where the packages, .buildinfo and .changes land
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
sources=$(cd "${2:?sources}" && pwd)
out=${3:?out}
rm -rf "${1:?copy}"
mkdir -p "$1" "$out"
copy=$(cd "$1" && pwd)
parent=$(dirname "$copy")

# The tree as git sees it, edits not yet committed included, then what make
# deb fetched: the page's npm packages and the libraries' source packages.
(cd "$root" && git ls-files -z --cached --others --exclude-standard) |
  while IFS= read -r -d '' file; do
    [ -e "$root/$file" ] && printf '%s\0' "$file"
  done | tar -C "$root" --null -T - -cf - | tar -C "$copy" -xf -
cp -a "$root/studio/node_modules" "$copy/studio/"
mkdir -p "$copy/offline/wasm-src"
for unpacked in "$sources"/*/; do
  cp -a "$unpacked" "$copy/offline/wasm-src/"
done

# Without a network of its own where the system allows one, so that a fetch
# that slipped into the build fails here rather than at a builder's.
isolate=()
if unshare --net true 2>/dev/null; then
  isolate=(unshare --net)
fi
rm -f "$parent"/*.deb "$parent"/*.ddeb "$parent"/*.buildinfo "$parent"/*.changes
if ! (cd "$copy" && "${isolate[@]}" dpkg-buildpackage -us -uc -b) \
  >"$parent/build.log" 2>&1; then
  tail -n 40 "$parent/build.log"
  echo "dpkg-buildpackage failed: $parent/build.log" >&2
  exit 1
fi
rm -f "$out"/*.deb "$out"/*.ddeb "$out"/*.buildinfo "$out"/*.changes
mv "$parent"/*.deb "$parent"/*.buildinfo "$parent"/*.changes "$out"/
if compgen -G "$parent/*.ddeb" >/dev/null; then mv "$parent"/*.ddeb "$out"/; fi
ls "$out"
