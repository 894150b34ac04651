#!/usr/bin/env bash
# The source lists that the Windows and browser Qts are fetched with (cmake/deb-src.sh) name the same archives,
# suites and components as the binary ones apt is configured with, in either format; apt itself reads both.
#   deb_src.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# What apt reads of a configuration: "KIND URI SUITE COMPONENT", KIND Packages or Sources.
targets() { apt-get "$@" indextargets --no-release-info --format '$(IDENTIFIER) $(REPO_URI) $(RELEASE) $(COMPONENT)' | sort -u; }

# Each case: a folder of sources.list and sources.list.d files, as an installer or a container image writes them.
write_case() {
  local dir=$work/$1
  mkdir -p "$dir/sources.list.d"
  case $1 in
    installer) # one-line entries, with options, deb-src lines of their own and comments
      cat >"$dir/sources.list" <<'LIST'
# deb cdrom:[Debian GNU/Linux 13.0.0 _Trixie_]/ trixie main
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian/ trixie main non-free-firmware
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian/ trixie main non-free-firmware

	deb http://security.debian.org/debian-security trixie-security main
LIST
      echo "deb http://deb.debian.org/debian/ trixie-updates main" >"$dir/sources.list.d/updates.list" ;;
    container) # deb822 stanzas: a key written inline, a stanza switched off
      cat >"$dir/sources.list.d/debian.sources" <<'SOURCES'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEADmW5NdOOHwPIJlgPu6JDcKw/NZJPR8lsD3K87ZM18gzyQZJD+w
 -----END PGP PUBLIC KEY BLOCK-----

types: deb-src deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main

Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm-backports
Components: main
Enabled: no
SOURCES
      echo "Types: deb-src" >"$dir/sources.list.d/only-sources.sources"
      cat >>"$dir/sources.list.d/only-sources.sources" <<'SOURCES'
URIs: http://deb.debian.org/debian
Suites: sid
Components: main
SOURCES
      ;;
    both) # the two formats side by side
      echo "deb http://deb.debian.org/debian trixie main" >"$dir/sources.list"
      printf 'Types: deb\nURIs: http://deb.debian.org/debian\nSuites: trixie-updates\nComponents: main\n' \
        >"$dir/sources.list.d/debian.sources" ;;
    none) : ;;
  esac
  printf 'Dir::Etc::SourceList "%s/sources.list";\nDir::Etc::SourceParts "%s/sources.list.d";\n' "$dir" "$dir" \
    >"$dir/apt.conf"
}

for name in installer container both; do
  write_case "$name"
  export APT_CONFIG=$work/$name/apt.conf
  wanted=$(targets | sed -n 's/^Packages /Sources /p')
  "$here/../cmake/deb-src.sh" "$work/$name/out" || { echo "FAIL: $name: deb-src.sh failed"; failed=1; continue; }
  got=$(targets -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/$name/out" | grep '^Sources ' || true)
  if [[ -n $wanted && $got == "$wanted" ]]; then
    echo "PASS: $name"
  else
    echo "FAIL: $name: wanted"; echo "$wanted"; echo "got"; echo "$got"; failed=1
  fi
done

write_case none
if APT_CONFIG=$work/none/apt.conf "$here/../cmake/deb-src.sh" "$work/none/out" 2>/dev/null; then
  echo "FAIL: no archive configured, and deb-src.sh says nothing"; failed=1
else
  echo "PASS: none"
fi

echo "$((1 - failed)) passed, $failed failed"
exit $failed
