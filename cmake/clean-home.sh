#!/usr/bin/env bash
# Runs a test in its home folder emptied first:
#   clean-home.sh <home> <program or wrapper> [arguments...]
# so that nothing an earlier run left there (a failed run's folder at a
# file's place, a read-only folder) meets this one. The home is this test's
# own: only it is removed, without following a link out of it or entering
# another file system, and its private runtime folder is made anew.
set -euo pipefail
home="$1"
shift
if [[ "$home" != /*.home || "$home" == */../* || "$home" == */./* ]]; then
    echo "clean-home: $home is not a test home" >&2
    exit 1
fi
if [[ -d "$home" && ! -L "$home" ]]; then
    # A folder left without write or search permission keeps its entries
    # from an unprivileged remover: opened up before it is entered.
    find "$home" -xdev -type d ! -perm -u=rwx -exec chmod u+rwx {} \;
fi
rm -rf --one-file-system -- "$home"
mkdir -p -m 0700 "$home/runtime"
exec "$@"
