#!/usr/bin/env bash
# Writes into DIR a source index for every binary archive apt is configured with, in either format:
# one-line entries (sources.list and *.list) and deb822 stanzas (*.sources). The machine's own files are
# only read; DIR is handed to apt as Dir::Etc::SourceParts.
#   deb-src.sh DIR
set -euo pipefail
out=$1
mkdir -p "$out"

eval "$(apt-config shell list Dir::Etc::SourceList/f parts Dir::Etc::SourceParts/d)"
lists=()
[[ -f $list ]] && lists+=("$list")
shopt -s nullglob
lists+=("$parts"*.list)
stanzas=("$parts"*.sources)

# One-line entries: each "deb" line again as "deb-src", options, address, suite and components kept.
# Lines already there as deb-src are written once.
n=0
for file in "${lists[@]}"; do
  n=$((n + 1))
  sed -n -E 's/^[[:space:]]*deb([[:space:]]+)/deb-src\1/p; /^[[:space:]]*deb-src[[:space:]]/p' "$file" \
    | awk '!seen[$0]++' >"$out/$n-$(basename "$file" .list).list"
done

# deb822 stanzas: a stanza whose Types name "deb" becomes a deb-src stanza; its other fields (Signed-By
# with a key written inline, Enabled, comments) are copied as they are.
for file in "${stanzas[@]}"; do
  n=$((n + 1))
  sed -E 's/^Types:(.*[[:space:]])?deb([[:space:]].*)?$/Types: deb-src/I' "$file" \
    >"$out/$n-$(basename "$file")"
done

if ! grep -qsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' "$out"/*; then
  echo "deb-src: apt is configured with no Debian archive (read $list and $parts)" >&2
  exit 1
fi
