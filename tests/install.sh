#!/usr/bin/env bash
# Installs the build into a fresh folder and checks what a desktop finds there.
# install.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
id=org.kestrum.Velmora
test -x "$prefix/bin/velmora"
desktop-file-validate "$prefix/share/applications/$id.desktop"
# The program has no home page yet (README). appstream 1.0 warns when one is missing; 0.16 neither asks
# for one nor knows the tag, and refuses to override a tag it does not know.
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
if ! report=$(appstreamcli validate --no-net --override=url-homepage-missing=info "$metainfo" 2>&1); then
  grep -q "'url-homepage-missing' is not recognized" <<<"$report" || { echo "$report"; exit 1; }
  appstreamcli validate --no-net "$metainfo"
fi
test -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg"
for size in 16 22 24 32 48 64 128 256; do
  file "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size"
done
echo "1 passed, 0 failed"
