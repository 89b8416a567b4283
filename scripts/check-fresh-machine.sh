#!/usr/bin/env bash
# Proves that the README's two commands pass on a fresh Debian 12 machine: builds a minimal Debian 12 root
# with debootstrap, clones the committed project into it, runs ./scripts/run-demo.sh and then
# ./scripts/run-tests.sh there as root with a clean environment, and prints each command's time. Run it, as
# root, whenever the install steps change; it takes most of an hour on two cores and is not part of the test
# command.
#
# Usage: scripts/check-fresh-machine.sh [--share-compiler-cache] [WORK_DIR]
#   WORK_DIR                 where the root and the logs go (default: /var/tmp/kesh-fresh-machine); a symbolic
#                            link is followed, a relative path is taken from the current folder. It must be a new
#                            folder in an existing one, an empty folder, or a folder this script made before (it
#                            carries the file .check-fresh-machine); an existing one must also belong to root,
#                            be writable by root alone and not lie directly in /. Any other is refused before
#                            anything is done. The root and the logs stay there after the run; the next run in
#                            the same folder unmounts and removes them, and nothing else in the folder.
#   --share-compiler-cache   lends this machine's ccache to the root, to check a change of the install steps
#                            quickly; the times printed are then not those of a fresh machine.
set -euo pipefail

usage() {
  if [ $# -gt 0 ]; then echo "check-fresh-machine.sh: $1" >&2; fi
  sed -n '/^# Usage:/,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0" >&2
  exit 2
}
refuse() {
  local from=
  if [ "$given" != "$work" ]; then from=" (given as $given)"; fi
  echo "check-fresh-machine.sh: $1$from; nothing was done" >&2
  exit 2
}

share_cache=false
work=/var/tmp/kesh-fresh-machine
if [ "${1:-}" = --share-compiler-cache ]; then
  share_cache=true
  shift
fi
case $# in
  0) ;;
  1) case $1 in
       '') usage "the work folder is an empty name" ;;
       -*) usage "unknown option $1" ;;
     esac
     work=$1 ;;
  *) usage "too many arguments" ;;
esac

if [ "$(id -u)" -ne 0 ]; then
  echo "check-fresh-machine.sh builds a root file system and runs chroot: run it as root" >&2
  exit 2
fi

# Everything below removes, mounts and unmounts by this folder's resolved name, so that a link to another
# folder or a relative name cannot carry those actions anywhere else. The folder is used only when it is this
# script's own: one it creates, an empty one it then marks, or one it marked on an earlier run.
marker=.check-fresh-machine
given=$work
work=$(realpath -m -- "$given") || refuse "cannot resolve the folder $given"
# /proc/mounts escapes these characters, and the check that nothing is mounted inside compares names there.
case $work in
  *[[:space:]\\]*) refuse "$work has a blank or a backslash in its name" ;;
esac
if [ "$work" = / ]; then
  refuse "/ cannot be the work folder"
elif [ -L "$work" ] || { [ -e "$work" ] && [ ! -d "$work" ]; }; then
  refuse "$work exists and is not a folder"
elif [ -d "$work" ]; then
  read -r owner mode < <(stat -c '%u %a' -- "$work")
  if [ "$(dirname -- "$work")" = / ]; then
    refuse "$work is one of the system's own folders"
  elif [ "$owner" -ne 0 ]; then
    refuse "$work does not belong to root"
  elif (( 8#$mode & 8#1022 )); then
    refuse "$work is shared (others may write into it, or it is sticky), as /tmp and /var/tmp are"
  elif [ -f "$work/$marker" ] && [ ! -L "$work/$marker" ]; then
    claim=reuse
  elif [ -z "$(ls -A -- "$work")" ]; then
    claim=mark
  else
    refuse "$work is not empty and was not made by check-fresh-machine.sh (it has no $marker)"
  fi
elif [ -d "$(dirname -- "$work")" ]; then
  claim=create
else
  refuse "the folder $(dirname -- "$work") does not exist"
fi
root=$work/root

cd "$(dirname "$0")/.."
project=$PWD

if ! command -v debootstrap >/dev/null; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

# The same Debian archive this machine installs from, so that the fresh root reaches what it does.
mirror() {
  local sources
  sources=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  awk '/^URIs:/ && $2 !~ /security/ { print $2; exit } /^deb / && $3 ~ /^bookworm$/ { print $2; exit }' \
    <<<"$sources"
}

# Everything mounted inside the root, deepest first. The root is removed only when nothing is mounted there
# any more: a bind mount left behind would let the removal reach the machine's own /dev or compiler cache.
mounts_in_root() {
  awk -v root="$root" '$2 == root || index($2, root "/") == 1 { print $2 }' /proc/mounts | sort -r
}
unmount_root() {
  local target
  mounts_in_root | while read -r target; do umount -l "$target" || true; done
}
trap unmount_root EXIT

mount_into_root() {
  mkdir -p "$root$2"
  mount "${@:3}" "$1" "$root$2"
}

timings=()
failed=0
timed() {
  local label=$1 status=0
  shift
  local start=$SECONDS
  "$@" || status=$?
  local outcome=passed
  if [ "$status" -ne 0 ]; then
    outcome="FAILED (exit $status)"
    failed=1
  fi
  timings+=("$(printf '%-36s %5d s  %s' "$label" $((SECONDS - start)) "$outcome")")
}

# shellcheck disable=SC2317 # called through timed
in_root() {
  env -i HOME=/root TERM=dumb LANG=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    chroot "$root" /bin/bash -c "cd /work/project && $1"
}

if [ "$claim" = create ]; then
  mkdir -m 755 -- "$work"
fi
if [ "$claim" != reuse ]; then
  echo "made by scripts/check-fresh-machine.sh, which may remove its root and logs here" >"$work/$marker"
fi
unmount_root
if [ -n "$(mounts_in_root)" ]; then
  echo "something is still mounted under $root; not removing it" >&2
  exit 1
fi
rm -rf --one-file-system -- "$root" "$work/debootstrap.log" "$work/run-demo.log" "$work/run-tests.log"

debootstrap --variant=minbase bookworm "$root" "$(mirror)" >"$work/debootstrap.log"
# The machine's own list of Debian's archives, with its updates and security suites, in place of
# debootstrap's one line.
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/"
  rm -f "$root/etc/apt/sources.list"
elif [ -f /etc/apt/sources.list ]; then
  cp /etc/apt/sources.list "$root/etc/apt/sources.list"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount_into_root proc /proc -t proc
mount_into_root sysfs /sys -t sysfs
mount_into_root /dev /dev --bind
mount_into_root devpts /dev/pts -t devpts
mount_into_root tmpfs /dev/shm -t tmpfs
if $share_cache && command -v ccache >/dev/null; then
  mount_into_root "$(ccache -k cache_dir)" /root/.cache/ccache --bind
fi

# A clean clone of what is committed, as CI takes it.
git clone --quiet --no-local "$project" "$root/work/project"

echo "== ./scripts/run-demo.sh (log: $work/run-demo.log)"
timed "./scripts/run-demo.sh" in_root ./scripts/run-demo.sh >"$work/run-demo.log" 2>&1
echo "== ./scripts/run-tests.sh (log: $work/run-tests.log)"
timed "./scripts/run-tests.sh" in_root ./scripts/run-tests.sh >"$work/run-tests.log" 2>&1

echo "== time on a fresh Debian 12 machine"
printf '%s\n' "${timings[@]}"
exit $failed
