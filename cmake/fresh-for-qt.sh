#!/usr/bin/env bash
# Prints --fresh when the build folder was configured against another Qt than QT_PREFIX (a Qt built anew
# for a new version of its source or of our changes): its cached toolchain would still name the old one.
#   fresh-for-qt.sh BUILD_DIR QT_PREFIX
cache=$1/CMakeCache.txt
[[ -f $cache ]] && ! grep -qxF "Qt6_DIR:PATH=$2/lib/cmake/Qt6" "$cache" && echo --fresh
exit 0
