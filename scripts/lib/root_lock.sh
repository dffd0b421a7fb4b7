# shellcheck shell=bash
# Sourced by scripts/run: one run at a time in a ZOZOZ_ROOT. A second run
# would replace the first's COM4 and COM6 links with its own emulators' and
# delete them when it ends, and the first would lose its devices mid-line.
#
#   hold_root_lock FOLDER WHAT
#
# takes FOLDER/run.lock (flock) for this shell and what it starts, and
# writes into it this shell's pid, the time and WHAT; when another process
# holds it, says which run that is and exits 1 at once; where FOLDER or the
# lock cannot be written, says so and exits 1 too. The lock goes with the
# last process that holds it, so a run that died leaves nothing in the way;
# the file itself stays. Needs writable_folder.sh.

# The processes whose open files include the lock.
root_lock_holders() {
  # (find fails on processes that end while it looks, or are not ours.)
  { find /proc/[0-9]*/fd -maxdepth 1 -lname "$(realpath "$1")" 2>/dev/null || true; } | cut -d/ -f3 | sort -un |
    paste -sd' '
}

hold_root_lock() {
  local folder="$1" what="$2" lock="$1/run.lock" pid day time rest holders error
  error="$(folder_write_error "$folder")"
  if [ -n "$error" ]; then
    echo "run: cannot write in $folder (ZOZOZ_ROOT): ${error,}" >&2
    echo "run: a run keeps its lock, the COM port links (dev) and the program's drive C: there;" >&2
    echo "run: make it a folder you can write in, or run in another folder (ZOZOZ_ROOT=...)" >&2
    exit 1
  fi
  error="$({ : >>"$lock"; } 2>&1)" || true
  if [ -n "$error" ]; then
    error="${error##*: }"
    echo "run: cannot write $lock, which keeps the runs in $folder one at a time: ${error,}" >&2
    echo "run: run in another folder (ZOZOZ_ROOT=...), or remove it once no run uses that folder" >&2
    exit 1
  fi
  exec {root_lock_fd}>>"$lock"
  if flock -n "$root_lock_fd"; then
    printf '%s %s %s\n' "$$" "$(date '+%Y-%m-%d %H:%M:%S')" "$what" >"$lock"
    return 0
  fi
  # This run's own hold on the file goes, or it would count as a holder.
  exec {root_lock_fd}>&-
  # Empty for a moment while the holder writes it.
  read -r pid day time rest <"$lock" || true
  echo "run: $folder is in use by another run (pid ${pid:-?}, started ${day:-?} ${time:-?}: ${rest:-?})" >&2
  holders="$(root_lock_holders "$lock")"
  # (Another user's processes do not show: then nothing is said of them.)
  if [ -n "$pid" ] && [ -n "$holders" ] && [[ " $holders " != *" $pid "* ]]; then
    echo "run: that run is gone, but programs it started still hold the folder (pid $holders)" >&2
    pid="$holders"
  fi
  echo "run: its devices play on the COM4 and COM6 links there, which this run would take away mid-line:" >&2
  echo "run: wait for it to end, stop it (kill ${pid:-its pid}), or run in another folder (ZOZOZ_ROOT=...)" >&2
  exit 1
}
