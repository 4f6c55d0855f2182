#!/usr/bin/env bash
# Builds the Debian packages twice, in two folders, and requires them byte
# for byte the same; runs lintian, desktop-file-validate and appstreamcli on
# them; then unpacks them into a throwaway root, never into this machine, and
# uses them there as a user, a C programmer and a file manager would.
#
# Usage: scripts/check-deb.sh WORK SOURCES OUT
#   WORK     the two builds and the throwaway root
#   SOURCES  what scripts/wasm-libs.sh --fetch unpacked
#   OUT      where the first build's packages are left, as make deb leaves them
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
rm -rf "${1:?work}"
mkdir -p "$1"
work=$(cd "$1" && pwd)
sources=${2:?sources}
out=${3:?out}
failed=0
passed=0
pass() { echo "ok: $*"; passed=$((passed + 1)); }
fail() { echo "FAILED: $*"; failed=$((failed + 1)); }

# Two folders of different names and depths, so that a path that leaks into
# a package shows; the second build in another time zone, locale and umask,
# so that a date or a mode does too.
one=$work/one
two=$work/second/build/tree
"$here/build-deb.sh" "$one/turnel" "$sources" "$one/out" >/dev/null
(umask 0002 && TZ=Asia/Tokyo LC_ALL=C.UTF-8 \
  "$here/build-deb.sh" "$two/turnel-source" "$sources" "$two/out" >/dev/null)
shopt -s nullglob
for package in "$one"/out/*.deb "$one"/out/*.ddeb; do
  name=${package##*/}
  if cmp -s "$package" "$two/out/$name"; then
    pass "$name: the same in both builds"
  else
    fail "$name differs between $one/out and $two/out"
  fi
done

if lintian -I --fail-on warning --tag-display-limit 0 "$one"/out/*.changes \
  >"$work/lintian.txt" 2>&1; then
  grep '^I: ' "$work/lintian.txt" || true
  pass "lintian: no warning or error, $(grep -c '^I: ' "$work/lintian.txt" || true) informational tags"
else
  cat "$work/lintian.txt"
  fail "lintian"
fi

root=$work/root
for package in "$one"/out/*.deb; do
  dpkg -x "$package" "$root"
done
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
export PATH=$root/usr/bin:$PATH
export LD_LIBRARY_PATH=$root/usr/lib/$multiarch
export PKG_CONFIG_PATH=$root/usr/lib/$multiarch/pkgconfig
desktop=$root/usr/share/applications/org.turnel.Studio.desktop
if desktop-file-validate "$desktop"; then pass "desktop-file-validate"; else fail "desktop-file-validate"; fi
if appstreamcli validate --no-net "$root/usr/share/metainfo/org.turnel.Studio.metainfo.xml" \
  >"$work/appstream.txt" 2>&1; then
  pass "appstreamcli validate: $(tail -n 1 "$work/appstream.txt")"
else
  cat "$work/appstream.txt"
  fail "appstreamcli validate"
fi

# The installed programs, and the one version.
[ "$(command -v turnel)" = "$root/usr/bin/turnel" ] || fail "turnel is not the unpacked one"
if ldd "$root/usr/bin/turnel" | grep -q "libtorvane3d.so.1 => $root/"; then
  pass "turnel links the packaged libtorvane3d.so.1"
else
  fail "turnel does not link the packaged library"
fi
version=$(dpkg-deb -f "$one"/out/turnel_*.deb Version)
pc_version=$(pkg-config --modversion torvane3d)
[ "$pc_version" = "$version" ] && pass "torvane3d.pc says $version, as the package" ||
  fail "torvane3d.pc says $pc_version, the package $version"
t3m_version=$(t3m --version 2>&1) || true
[ "$t3m_version" = "t3m $version" ] && pass "t3m --version says $version" ||
  fail "t3m --version says $t3m_version, the package $version"

# turnel takes a name beginning with "/" for an option, so it converts in
# the folder; t3m is given the models by their absolute paths.
models=$work/models
mkdir -p "$models"
examples=$root/usr/share/doc/turnel/examples
for plot in "$examples"/*.txt; do
  name=$(basename "$plot" .txt)
  cp "$plot" "$models/"
  said=$(cd "$models" && turnel /a:4 "$name.txt" "$name")
  if [ -f "$models/$name.t3m" ] &&
    t3m info "$models/$name.t3m" >/dev/null &&
    t3m render "$models/$name.t3m" "$models/$name.png" /s:320x200 >/dev/null; then
    pass "$name: $said; t3m info and render on absolute paths"
  else
    fail "$name: $said"
  fi
done
size_of() {
  python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24)
print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8]==b"\x89PNG\r\n\x1a\n" else "no PNG")' "$1"
}
[ "$(size_of "$models/goblet.png")" = 320x200 ] && pass "render: a 320x200 PNG" ||
  fail "render: $(size_of "$models/goblet.png")"
# Into a pipe, the messages are in the locale's character set.
if LC_ALL=C.UTF-8 t3m info "$models/goblet.t3m" | grep '^体積: ' >/dev/null; then
  pass "t3m info | grep 体積 in a UTF-8 locale"
else
  fail "t3m info in a UTF-8 locale: no 体積 line"
fi

# A program of one's own, built through pkg-config.
# shellcheck disable=SC2046
if gcc -std=c99 -Wall -Werror "$here/../tests/library_user.c" $(pkg-config --cflags --libs torvane3d) \
  -o "$work/user" && "$work/user"; then
  pass "a C program builds with pkg-config torvane3d and runs"
else
  fail "a C program through pkg-config torvane3d"
fi

# The thumbnailer as file managers run it: %o ending in .png, and a file
# made beforehand whose name does not; %i absolute, with a "%" in it.
thumbnailer=$root/usr/share/thumbnailers/t3m.thumbnailer
exec_line=$(sed -n 's/^Exec=//p' "$thumbnailer")
odd="$models/100% goblet"
mkdir -p "$odd"
cp "$models/goblet.t3m" "$odd/"
for output in "$work/gnome-desktop-thumbnailer.png" "$work/.mate_desktop_thumbnail.Xy12Zq"; do
  : >"$output"
  line=${exec_line//%s/256}
  line=${line//%i/\"$odd/goblet.t3m\"}
  line=${line//%o/\"$output\"}
  if eval "$root$line" && [ "$(size_of "$output")" = 256x256 ]; then
    pass "thumbnailer: a 256x256 PNG into ${output##*/}"
  else
    fail "thumbnailer into ${output##*/}: $(size_of "$output")"
  fi
done

# The file type, by its header alone and by its name alone.
XDG_DATA_DIRS=$root/usr/share update-mime-database "$root/usr/share/mime" >/dev/null
cp "$models/vase.t3m" "$models/renamed"
printf 'not a model\n' >"$models/text.t3m"
for file in renamed text.t3m; do
  type=$(XDG_DATA_DIRS=$root/usr/share GIO_USE_VFS=local gio info -a standard::content-type \
    "$models/$file" | sed -n 's/.*standard::content-type: //p')
  [ "$type" = model/x-t3m ] && pass "$file is model/x-t3m" || fail "$file is $type"
done

# The completions, in bash, on a few lines; zsh reads its own.
completed=$(cd "$models" && bash -c '
  source /usr/share/bash-completion/bash_completion
  for program in t3m turnel; do source "$1/$program"; done
  try() {
    COMP_WORDS=($2); [ "${2: -1}" = " " ] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMP_LINE=$2; COMP_POINT=${#2}
    COMPREPLY=(); "$1" 2>/dev/null; echo "$2|${COMPREPLY[*]}"
  }
  try _t3m "t3m re"
  try _t3m "t3m render goblet.t3m "
  try _t3m "t3m export goblet.t3m vase.stl /u:"
  try _t3m "t3m smooth /n:8 "
  try _t3m "t3m vessel vase.txt v.txt -"
  try _t3m "t3m info -- "
  try _turnel "turnel "' _ "$root/usr/share/bash-completion/completions")
expected='t3m re|render
t3m render goblet.t3m |goblet.png vase.png bowl.png 100% goblet
t3m export goblet.t3m vase.stl /u:|y z
t3m smooth /n:8 |bowl.txt goblet.txt vase.txt 100% goblet
t3m vessel vase.txt v.txt -|-w: -f:
t3m info -- |bowl.t3m goblet.t3m vase.t3m text.t3m 100% goblet
turnel |bowl.txt goblet.txt vase.txt 100% goblet'
sorted() { while IFS='|' read -r line words; do echo "$line|$(tr ' ' '\n' <<<"$words" | sort | tr '\n' ' ')"; done; }
if [ "$(sorted <<<"$completed")" = "$(sorted <<<"$expected")" ]; then
  pass "bash completes commands, options and files by type"
else
  echo "$completed"
  fail "bash completion"
fi
zsh -n "$root/usr/share/zsh/vendor-completions/_t3m" "$root/usr/share/zsh/vendor-completions/_turnel" &&
  pass "zsh reads its completions" || fail "zsh completions"

# turnel-studio on a plot and a model, in Chromium and Firefox.
counts=$(cd "$models" && turnel /a:3 goblet.txt studio | sed -n 's/.*(\(vt=.*\))$/\1/p')
if node "$here/check-launcher.mjs" "$root/usr/bin/turnel-studio" "$models/goblet.txt" \
  "$models/studio.t3m" "$counts"; then
  pass "turnel-studio opens a plot and a model in both browsers"
else
  fail "turnel-studio"
fi

rm -f "$out"/*.deb "$out"/*.ddeb "$out"/*.buildinfo "$out"/*.changes
mkdir -p "$out"
cp "$one"/out/* "$out"/
echo "check-deb: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
