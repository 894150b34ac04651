#!/usr/bin/env bash
# Builds a static, single-threaded Qt for WebAssembly from Debian's own qtbase source with Debian's
# emscripten, once per machine, and prints its prefix. The prefix holds an emsdk folder of its own, as
# Qt's CMake asks for one: give it as EMSDK when configuring against this Qt.
# Qt's browser platform gets the changes of ours in the .patch files beside this script, each explained in
# its file. The result is cached outside the tree, keyed by Qt's version, this script and those changes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
key=$(cat "$0" "$here"/*.patch | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/velmora
prefix=$cache/qt-$version-wasm-$key

if [[ -x $prefix/bin/qt-cmake ]]; then
  echo "$prefix"
  exit 0
fi

work=$cache/qt-build-wasm-$key
rm -rf "$work" "$prefix"
mkdir -p "$work/sources" "$work/lists/partial" "$work/apt-cache/archives/partial"
cd "$work"

# A deb-src list of our own for the machine's Debian archive, from its deb822 files and its one-line
# lists alike (and neither a disabled entry nor another vendor's): the machine's apt configuration is
# untouched.
shopt -s nullglob
awk 'function flush() { if (deb && debian && enabled) print stanza; stanza = ""; deb = debian = 0; enabled = 1 }
     BEGIN { enabled = 1 }
     FNR == 1 || /^[[:space:]]*$/ { flush() }
     /^Types:/ { deb = / deb( |$)/; $0 = "Types: deb-src" }
     /^URIs:.*debian/ { debian = 1 }
     /^Enabled:[[:space:]]*no/ { enabled = 0 }
     /[^[:space:]]/ { stanza = stanza $0 "\n" }
     END { flush() }' /dev/null /etc/apt/sources.list.d/*.sources > sources/debian-src.sources
sed -n 's/^[[:space:]]*deb\([[:space:]].*debian.*\)$/deb-src\1/p' \
  /etc/apt/sources.list /etc/apt/sources.list.d/*.list > sources/debian-src.list 2>/dev/null || true
apt=(apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/sources"
     -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/apt-cache")
"${apt[@]}" update >&2
"${apt[@]}" source --download-only "qt6-base=$version" >&2
dpkg-source -x qt6-base_*.dsc qtbase >&2
for change in "$here"/*.patch; do
  patch -d qtbase -p1 --forward < "$change" >&2
done

# Debian's emscripten dressed as the emsdk folder Qt's CMake looks for.
emsdk=$prefix/emsdk
mkdir -p "$emsdk/upstream/emscripten"
echo "EMSCRIPTEN_ROOT = '/upstream/emscripten'" > "$emsdk/.emscripten"
ln -s /usr/bin/emcc "$emsdk/upstream/emscripten/emcc"
ln -s /usr/share/emscripten/cmake "$emsdk/upstream/emscripten/cmake"
export EMSDK=$emsdk EMSCRIPTEN=/usr/share/emscripten
# emcc's JavaScript optimiser needs Debian's node modules when the node on PATH is not Debian's.
export NODE_PATH=/usr/share/nodejs

features_off=(thread network sql dbus printsupport concurrent xml)
cmake -S qtbase -B build -G Ninja \
  -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten \
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_SHARED_LIBS=OFF \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_testlib=ON \
  $(printf -- '-DFEATURE_%s=OFF ' "${features_off[@]}") >&2
cmake --build build --parallel "$(nproc)" >&2
cmake --install build >&2

cd "$cache"
rm -rf "$work"
echo "$prefix"
