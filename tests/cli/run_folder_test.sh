#!/usr/bin/env bash
# scripts/run given a folder it cannot write in (its ZOZOZ_ROOT, the lock
# file there, or the build folder) stops at once and says in its own words
# which folder, why and what to do: every line it prints is its own, none a
# raw error of bash, mkdir or cmake.
#
# The tests run as root, for whom a folder's permissions do not forbid
# writing: the folders here fail for root too, as a folder under a regular
# file, or a lock file that is a folder; the read-only folder is tried as an
# ordinary user (nobody, when root).
set -uo pipefail
work="$(mktemp -d /tmp/zozoz-folder-XXXXXX)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A copy of the scripts, which an ordinary user can read wherever the source
# tree is.
mkdir -p "$work/src"
cp -r "$ZOZOZ_SOURCE/scripts" "$work/src/"
chmod -R a+rX "$work"
touch "$work/file"
mkdir -p "$work/locked/run.lock" "$work/readonly"
chmod a-w "$work/readonly"

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  command -v setpriv >/dev/null || as_user=()
fi

# name | ZOZOZ_ROOT | ZOZOZ_BUILD, or - for no build | as a user | what it says
cases=(
  "root under a file|$work/file/root|-|no|cannot write in $work/file/root (ZOZOZ_ROOT): not a directory"
  "lock file a folder|$work/locked|-|no|cannot write $work/locked/run.lock, which keeps the runs in $work/locked one at a time: is a directory"
  "build under a file|$work/root|$work/file/build|no|cannot build in $work/file/build (ZOZOZ_BUILD): not a directory"
  "read-only root|$work/readonly|-|yes|cannot write in $work/readonly (ZOZOZ_ROOT): permission denied"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name root build user expected <<<"$row"
  runner=()
  if [ "$user" = yes ]; then
    if [ "$(id -u)" -eq 0 ] && [ "${#as_user[@]}" -eq 0 ]; then
      echo "no setpriv: '$name' is not tried"
      continue
    fi
    runner=("${as_user[@]}")
  fi
  settings=(ZOZOZ_ROOT="$root" ZOZOZ_BUILD="$build")
  [ "$build" = - ] && settings=(ZOZOZ_ROOT="$root" ZOZOZ_RUN_NO_BUILD=1)
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C "${settings[@]}" "${runner[@]}" timeout 60 \
    bash "$work/src/scripts/run" --seconds 1 2>&1)"
  status=$?
  echo "--- $name (exit $status)"$'\n'"$out"
  [ "$status" -eq 1 ] || fail "$name: scripts/run exited $status, not 1"
  grep -qF -- "run: $expected" <<<"$out" || fail "$name: no 'run: $expected'"
  grep -q "ZOZOZ_.*=\.\.\." <<<"$out" || fail "$name: it does not say what to do"
  grep -v '^run: ' <<<"$out" | grep -q . && fail "$name: a line that is not scripts/run's own"
done

[ "$failures" -eq 0 ] && echo "every folder scripts/run cannot write is named, with why and what to do"
[ "$failures" -eq 0 ]
