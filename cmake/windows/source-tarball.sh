#!/usr/bin/env bash
# The program's complete source, as checked out: the tracked files with their changes not yet committed,
# in one tarball under the folder PREFIX.
#   source-tarball.sh SOURCE_DIR PREFIX OUT.tar.gz
set -euo pipefail
source=$1 prefix=$2 out=$3
# A commit object of the working tree, made without touching the branch, the index or the files; none
# when nothing has changed. Git wants a name for it, which a build machine may not have set.
tree=$(git -C "$source" -c user.name=Velmora -c user.email=velmora@localhost stash create)
git -C "$source" archive --format=tar.gz --prefix="$prefix/" -o "$out.part" "${tree:-HEAD}"
mv "$out.part" "$out"
