#!/usr/bin/env bash
# Builds a static, single-threaded Qt for WebAssembly from Debian's own qtbase source with Debian's
# emscripten, once per machine, and prints its prefix. The prefix holds an emsdk folder of its own, as
# Qt's CMake asks for one: give it as EMSDK when configuring against this Qt.
# Qt's browser platform gets the changes of ours in the .patch files of the folder beside this script named
# after Qt's release (qt-6.4/ for Qt 6.4.x), each explained in its file; they are written against that
# release's source alone. The result is cached outside the tree, keyed by Qt's version, this script and those
# changes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
shopt -s nullglob
changes=("$here/qt-$(echo "$version" | cut -d. -f1,2)"/*.patch)
key=$(cat "$0" "${changes[@]}" "$here/../qtbase-source.sh" | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/velmora
prefix=$cache/qt-$version-wasm-$key

if [[ -x $prefix/bin/qt-cmake ]]; then
  echo "$prefix"
  exit 0
fi

work=$cache/qt-build-wasm-$key
rm -rf "$work" "$prefix"
"$here/../qtbase-source.sh" "$work"
cd "$work"
for change in "${changes[@]}"; do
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
