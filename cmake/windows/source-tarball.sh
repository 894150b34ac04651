#!/usr/bin/env bash
# The program's complete source, as checked out: the tracked files with their changes not yet committed,
# in one tarball under the folder PREFIX. A tree that is not a Git checkout (one unpacked from such a
# tarball, to rebuild the program) is archived whole, but for the build folders in it.
#   source-tarball.sh SOURCE_DIR PREFIX OUT.tar.gz
set -euo pipefail
source=$1 prefix=$2 out=$3
top=$(git -C "$source" rev-parse --show-toplevel 2>/dev/null || true)
if [[ -n $top && $top -ef $source ]]; then
  # A commit object of the working tree, made without touching the branch, the index or the files; none
  # when nothing has changed. Git wants a name for it, which a build machine may not have set.
  tree=$(git -C "$source" -c user.name=Velmora -c user.email=velmora@localhost stash create)
  git -C "$source" archive --format=tar.gz --prefix="$prefix/" -o "$out.part" "${tree:-HEAD}"
else
  tar -czf "$out.part" --anchored --exclude='./build*' --sort=name --transform="s|^\.|$prefix|" -C "$source" .
fi
mv "$out.part" "$out"
