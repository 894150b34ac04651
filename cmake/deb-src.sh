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

# Only the binary archives are read: the source of a package installed from one is found in the same
# place, and the machine's own deb-src entries, if any, would name it a second time.
# One-line entries: each "deb" line again as "deb-src", options, address, suite and components kept.
n=0
for file in "${lists[@]}"; do
  n=$((n + 1))
  sed -n -E 's/^[[:space:]]*deb([[:space:]]+)/deb-src\1/p' "$file" >"$out/$n-$(basename "$file" .list).list"
done

# deb822 stanzas: one whose Types name "deb" becomes a deb-src stanza, its other fields (Signed-By with
# a key written inline, Enabled) copied as they are. Field names are read in any case.
stanzas_as_sources() {
  local stanza="" binary=false line
  shopt -s nocasematch
  while IFS= read -r line || [[ -n $line ]]; do
    if [[ -z ${line//[[:space:]]/} ]]; then
      $binary && printf '%s\n' "$stanza"
      stanza="" binary=false
      continue
    fi
    if [[ $line =~ ^types: ]]; then
      [[ $line =~ ^types:(.*[[:space:]])?deb([[:space:]]|$) ]] && binary=true
      line="Types: deb-src"
    fi
    stanza+=$line$'\n'
  done
  if $binary; then printf '%s\n' "$stanza"; fi
}
for file in "${stanzas[@]}"; do
  n=$((n + 1))
  stanzas_as_sources <"$file" >"$out/$n-$(basename "$file")"
done

if ! grep -qsE '^(deb-src[[:space:]]|Types: deb-src)' "$out"/*; then
  echo "deb-src: apt is configured with no Debian archive (read $list and $parts)" >&2
  exit 1
fi
