#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows from Debian's own qtbase source, once per machine, and prints
# its prefix. The source is the same version as the host's moc, uic and rcc, which a cross Qt must match.
# The result is cached outside the tree, keyed by that version and by this script and the toolchain file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
key=$(cat "$0" "$here/mingw-w64-x86_64.cmake" "$here/../qtbase-source.sh" | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/velmora
prefix=$cache/qt-$version-mingw64-$key

if [[ -x $prefix/bin/qt-cmake ]]; then
  echo "$prefix"
  exit 0
fi

work=$cache/qt-build-$key
rm -rf "$work"
"$here/../qtbase-source.sh" "$work"
cd "$work"

# The toolchain file is recorded in the installed Qt: it lives in the prefix, beside what uses it.
mkdir -p "$prefix"
cp "$here/mingw-w64-x86_64.cmake" "$prefix/"

features_off=(
  opengl_dynamic vulkan tabletevent
  network sql dbus printsupport concurrent xml qmake androiddeployqt zstd pkg_config
  system_zlib system_png system_jpeg system_freetype system_harfbuzz system_pcre2
  system_doubleconversion system_libb2 system_textmarkdownreader
)
cmake -S qtbase -B build -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_SHARED_LIBS=OFF -DFEATURE_static_runtime=ON \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DINPUT_opengl=no \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
  $(printf -- '-DFEATURE_%s=OFF ' "${features_off[@]}") >&2
cmake --build build --parallel "$(nproc)" >&2
cmake --install build >&2

cd "$cache"
rm -rf "$work"
echo "$prefix"
