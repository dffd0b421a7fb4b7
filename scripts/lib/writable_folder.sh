# shellcheck shell=bash
# Sourced by scripts/run: whether it can write in a folder it needs, so that
# it can say in its own words which folder it cannot use and why, before it
# starts anything.
#
#   folder_write_error FOLDER
#
# makes FOLDER (and the folders above it) when missing and tries writing in
# it; prints nothing when that works, else the system's reason, e.g.
# "Read-only file system", "Permission denied", "Not a directory".
folder_write_error() {
  local error probe
  if ! error="$(mkdir -p -- "$1" 2>&1)"; then
    echo "${error##*: }"
    return
  fi
  # A file made and removed: whether the folder takes one is all that tells
  # (root may write where the permissions say no; a read-only mount refuses
  # whatever they say).
  if ! probe="$(mktemp -d -p "$1" .write-test.XXXXXX 2>&1)"; then
    echo "${probe##*: }"
    return
  fi
  rmdir -- "$probe"
}
