#!/bin/sh
# Runs a test program with its temporary folder and its home on a norename2
# mount (norename2.c): <norename2> <links|nolinks> <test program> [arguments].
# 77 (skipped) where no FUSE file system can be mounted here.
set -u
daemon=$1
links=$2
shift 2
top=$(mktemp -d "${TMPDIR:-/tmp}/norename2-XXXXXX") || exit 1
mkdir "$top/folder" "$top/mount"
options=default_permissions
[ "$(id -u)" = 0 ] && options=$options,allow_other
if [ ! -e /dev/fuse ] || ! command -v fusermount3 >/dev/null 2>&1; then
    rm -rf "$top"
    echo "no FUSE here" >&2
    exit 77
fi
if [ "$links" = nolinks ]; then
    "$daemon" "$top/folder" nolinks -o "$options" "$top/mount"
else
    "$daemon" "$top/folder" -o "$options" "$top/mount"
fi || { rm -rf "$top"; echo "no FUSE mount here" >&2; exit 77; }
trap 'fusermount3 -u "$top/mount"; rm -rf "$top"' EXIT
trap 'exit 1' INT TERM
mkdir "$top/mount/tmp" "$top/mount/home"
TMPDIR=$top/mount/tmp HOME=$top/mount/home "$@"
