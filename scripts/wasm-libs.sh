#!/usr/bin/env bash
# Builds the libraries t3m links (zlib, libpng, libzip) for WebAssembly from
# Debian's own sources, at the release the native -dev packages have, and
# gathers the glTF library's headers beside them, so that the WebAssembly t3m
# compresses and writes exactly as the native one.
#
# Usage: scripts/wasm-libs.sh DIR
#   DIR/src     the unpacked source packages
#   DIR/build   the libraries' build folders
#   DIR/prefix  include/ and lib/ (static libraries, pkg-config files)
# or:    scripts/wasm-libs.sh --fetch SOURCES
#   only unpacks the three source packages into SOURCES, so that a build
#   without the network (the Debian package's) can be given them.
# With WASM_LIBS_SOURCES set, the sources are taken from that folder and
# nothing is fetched.
set -euo pipefail

fetch_only=""
if [ "${1:-}" = --fetch ]; then
  fetch_only=yes
  shift
fi
dir=$(mkdir -p "$1" && cd "$1" && pwd)
sources=${WASM_LIBS_SOURCES:-$dir/src}
if [ -n "$fetch_only" ]; then
  sources=$dir
fi
prefix=$dir/prefix
jobs=$(nproc 2>/dev/null || echo 2)

# Source packages are listed only where apt has a deb-src entry: one is made
# from the binary entries of Debian's own sources file when none is there.
ensure_deb_src() {
  if apt-cache showsrc zlib 2>/dev/null | grep -q '^Package:'; then return; fi
  local deb822=/etc/apt/sources.list.d/debian.sources
  local list=/etc/apt/sources.list
  if grep -rqsE '^(Types:.*)?deb-src' "$list" /etc/apt/sources.list.d/; then
    :
  elif [ -f "$deb822" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$deb822" \
      >/etc/apt/sources.list.d/debian-src.sources
  elif [ -f "$list" ]; then
    sed -n 's/^deb /deb-src /p' "$list" >/etc/apt/sources.list.d/debian-src.list
  else
    echo "no Debian package source to add a deb-src entry for" >&2
    exit 1
  fi
  "$(dirname "$0")/apt-get.sh" update -qq >&2
}

# The source package of installed binary package $1, unpacked with Debian's
# patches into src/, its folder printed. The installed revision when the
# archive still has it, else the newest one of the same upstream release:
# revisions differ by security fixes, the compressor's output does not.
fetch_source() {
  local package=$1 source version upstream candidate
  read -r source version < <(dpkg-query -W \
    -f='${source:Package} ${source:Version}\n' "$package")
  upstream=${version#*:}
  upstream=${upstream%-*}
  local unpacked=$sources/$source-$upstream
  if [ -d "$unpacked" ]; then
    echo "$unpacked"
    return
  fi
  if [ -n "${WASM_LIBS_SOURCES:-}" ]; then
    echo "$unpacked: not fetched (scripts/wasm-libs.sh --fetch)" >&2
    exit 1
  fi
  mkdir -p "$sources"
  ensure_deb_src
  for candidate in "$version" $(apt-cache showsrc "$source" |
    sed -n 's/^Version: //p' | sort -rVu); do
    local bare=${candidate#*:}
    [ "${bare%-*}" = "$upstream" ] || continue
    if (cd "$sources" && apt-get source --download-only -qq \
      "$source=$candidate" >/dev/null 2>&1); then
      local dsc
      dsc=$(ls "$sources/${source}_${bare}.dsc")
      # Quietly: the signature is checked when apt has the keyring, and the
      # checksums always.
      (cd "$sources" && dpkg-source -x "$dsc" "$unpacked" >/dev/null 2>&1)
      echo "$unpacked"
      return
    fi
  done
  echo "no source of $source $upstream in the archive" >&2
  exit 1
}

if [ -n "$fetch_only" ]; then
  for package in zlib1g-dev libpng-dev libzip-dev; do
    fetch_source "$package" >/dev/null
  done
  exit 0
fi
mkdir -p "$dir/build" "$prefix/include" "$prefix/lib"

# Debian builds zlib on amd64 with -O3 and unaligned loads; the same here.
if [ ! -f "$prefix/lib/libz.a" ]; then
  src=$(fetch_source zlib1g-dev)
  rm -rf "$dir/build/zlib"
  cp -r "$src" "$dir/build/zlib"
  (cd "$dir/build/zlib" &&
    CFLAGS="-O3 -DUNALIGNED_OK" emconfigure ./configure --static \
      --prefix="$prefix" >configure.log 2>&1 &&
    emmake make -j "$jobs" libz.a >make.log 2>&1 &&
    emmake make install >install.log 2>&1) ||
    { echo "zlib failed: see $dir/build/zlib/*.log" >&2; exit 1; }
  echo "zlib: $(basename "$src")"
fi

# emcmake confines find_package to its own system root; the prefix is added
# to it, and only its pkg-config files are seen.
cmake_build() {
  local name=$1 src=$2
  shift 2
  local build=$dir/build/$name
  rm -rf "$build"
  mkdir -p "$build"
  { EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig" emcmake cmake -S "$src" \
      -B "$build" -Wno-dev -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DBUILD_SHARED_LIBS=OFF "$@" >"$build/configure.log" 2>&1 &&
    cmake --build "$build" -j "$jobs" >"$build/make.log" 2>&1 &&
    cmake --install "$build" >"$build/install.log" 2>&1; } ||
    { echo "$name failed: see $build/*.log" >&2; exit 1; }
  echo "$name: $(basename "$src")"
}

if [ ! -f "$prefix/lib/libpng16.a" ]; then
  cmake_build libpng "$(fetch_source libpng-dev)" -DPNG_SHARED=OFF \
    -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF
fi

# Deflate and nothing else: no other compression, no encryption. CMake
# misreads type sizes from a WebAssembly test program, so they are given.
if [ ! -f "$prefix/lib/libzip.a" ]; then
  cmake_build libzip "$(fetch_source libzip-dev)" -DHAVE_SIZEOF_OFF_T=TRUE \
    -DSIZEOF_OFF_T=8 -DHAVE_SIZEOF_SIZE_T=TRUE -DSIZEOF_SIZE_T=4 \
    -DENABLE_BZIP2=OFF \
    -DENABLE_LZMA=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF \
    -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
fi

# The glTF library is a header, and its JSON library headers: these alone,
# never the host's whole include folder, whose C library headers would mix
# with emscripten's.
# Their dates are kept, so that copying them again rebuilds nothing.
cp -p /usr/include/tiny_gltf.h "$prefix/include/"
rm -rf "$prefix/include/nlohmann"
cp -rp /usr/include/nlohmann "$prefix/include/"
