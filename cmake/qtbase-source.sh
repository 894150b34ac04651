#!/usr/bin/env bash
# Fetches Debian's own qtbase source, of the version the machine's Qt packages have, and unpacks it into
# WORK/qtbase with Debian's patches applied. apt reads source lists of ours, made from the archives the
# machine is configured with, and keeps its lists and downloads in WORK: the machine's apt configuration
# and state are untouched.
#   qtbase-source.sh WORK
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$1

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
mkdir -p "$work/lists/partial" "$work/apt-cache/archives/partial"
"$here/deb-src.sh" "$work/sources"
apt=(apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/sources"
     -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/apt-cache")
"${apt[@]}" update >&2
cd "$work"
"${apt[@]}" source --download-only "qt6-base=$version" >&2
dpkg-source -x qt6-base_*.dsc qtbase >&2
