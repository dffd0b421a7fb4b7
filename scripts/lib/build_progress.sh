# shellcheck shell=bash
# Sourced by scripts/test and scripts/run: a build that shows how far it got
# instead of one line per object or nothing for minutes.
#
#   build_with_progress WHO cmake --build DIR [args...]
#
# On a terminal, one line that updates in place ("WHO: building [ 42%]");
# elsewhere (CI logs, pipes) a plain line at every tenth of the build; a
# build with nothing to do shows nothing. Every line that is not cmake's
# progress (compiler warnings and errors, make's error lines) is printed in
# full as it comes, so a failed build shows all of its error output.
# Returns the build's exit status.

# Reads the build's merged output on standard input.
show_build_progress() {
  local who="$1" line percent top=-1 shown=-1 on_terminal=0 drawn=0 working=0
  [ -t 1 ] && on_terminal=1
  while IFS= read -r line; do
    percent=""
    # The Makefile generator's "[ 42%] Building ..." and Ninja's "[12/345] ...".
    if [[ "$line" =~ ^\[\ *([0-9]+)%\] ]]; then
      percent="${BASH_REMATCH[1]}"
    elif [[ "$line" =~ ^\[([0-9]+)/([0-9]+)\]\  ]] && [ "${BASH_REMATCH[2]}" -gt 0 ]; then
      percent=$((BASH_REMATCH[1] * 100 / BASH_REMATCH[2]))
    fi
    if [ -n "$percent" ]; then
      # Parallel jobs report a little out of order: the figure never goes back.
      [ "$percent" -gt "$top" ] || percent="$top"
      top="$percent"
      # A build with nothing to do only lists its targets: it shows nothing.
      [[ "$line" =~ \]\ Built\ target\  ]] && [ "$working" -eq 0 ] && continue
      working=1
      if [ "$on_terminal" -eq 1 ]; then
        if [ "$percent" -ne "$shown" ] || [ "$drawn" -eq 0 ]; then
          printf '\r\033[K%s: building [%3d%%]' "$who" "$percent"
          drawn=1
          shown="$percent"
        fi
      elif [ "$shown" -lt 0 ] || [ $((percent / 10)) -gt $((shown / 10)) ]; then
        printf '%s: building [%3d%%]\n' "$who" "$percent"
        shown="$percent"
      fi
      continue
    fi
    # cmake's own bookkeeping, one line per target: nothing to read in it.
    [[ "$line" =~ ^(Consolidate\ compiler\ generated\ dependencies|Scanning\ dependencies)\ of\ target ]] && continue
    # A warning or an error: on its own lines, the progress drawn again below.
    if [ "$drawn" -eq 1 ]; then
      printf '\r\033[K'
      drawn=0
    fi
    printf '%s\n' "$line"
  done
  [ "$drawn" -eq 0 ] || printf '\n'
}

build_with_progress() {
  local who="$1" status=0
  local -  # the build's status, not the filter's
  set -o pipefail
  shift
  "$@" 2>&1 | show_build_progress "$who" || status=$?
  [ "$status" -eq 0 ] || echo "$who: the build failed (exit $status); its errors are above" >&2
  return "$status"
}
