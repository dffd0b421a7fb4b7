#!/usr/bin/env bash
# scripts/run stopped part-way, as people stop it: kill (SIGTERM to the
# script), Ctrl+C (SIGINT to its process group) and a closed terminal
# (SIGHUP to the group), headless mid-line and with its window open on a
# display. Each time the program ends first, then the emulators and their
# COM links, nothing of the run is left running, and the run names the data
# file, says what it holds and that its line has no PAUSED marker. A second
# run on the same folder refuses at once, naming the first, and leaves its
# devices alone; once the first is gone, its lock file does not block.
set -uo pipefail
src="$ZOZOZ_SOURCE"
work="$(mktemp -d /tmp/zozoz-interrupt-XXXXXX)"
xvfb=""
cleanup() {
  # Whatever a failed check left running.
  for pid in $(run_processes "$work"); do
    echo "cleanup: $(ps -o pid=,args= -p "$pid")"
    kill -9 "$pid" 2>/dev/null
  done
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The processes started with ZOZOZ_ROOT under the given folder.
run_processes() {
  grep -lsz "^ZOZOZ_ROOT=$1" /proc/[0-9]*/environ | cut -d/ -f3
}

# start_run NAME [env...]: scripts/run in a process group of its own, with
# SIGINT at its default as at a terminal (a script's background commands
# ignore it), writing to $work/NAME.out; its pid is the group's.
start_run() {
  local name="$1"
  shift
  rm -f "$work/$name.out"  # what an earlier run there said is not this one's
  (
    trap - INT QUIT
    exec env -u DISPLAY -u WAYLAND_DISPLAY -u ZOZOZ_HEADLESS ZOZOZ_ROOT="$work/$name" ZOZOZ_RUN_NO_BUILD=1 \
      ZOZOZ_BUILD="$ZOZOZ_BUILD" "$@" setsid bash "$src/scripts/run" --seconds 300 >"$work/$name.out" 2>&1
  ) &
  started=$!
}

# wait_for_line NAME TEXT: until the run's output holds TEXT (three minutes at most).
wait_for_line() {
  for _ in $(seq 900); do
    grep -qF -- "$2" "$work/$1.out" 2>/dev/null && return 0
    sleep 0.2
  done
  fail "$1: no '$2' in:"$'\n'"$(cat "$work/$1.out")"
  return 1
}

# ended NAME PID SIGNAL STATUS: the run ends with the signal's status, no
# process of it is left, its links are gone and it said how it stopped.
ended() {
  local name="$1" pid="$2" signal="$3" expected="$4" status=0 out left
  for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && { fail "$name: scripts/run still runs a minute after SIG$signal"; return 1; }
  wait "$pid" 2>/dev/null || status=$?  # not the shell's note of how it ended
  out="$(cat "$work/$name.out")"
  echo "--- $name (SIG$signal)"$'\n'"$out"
  [ "$status" -eq "$expected" ] || fail "$name: scripts/run exited $status after SIG$signal, not $expected"
  for left in $(run_processes "$work/$name"); do
    fail "$name: left running after SIG$signal: $(ps -o pid=,args= -p "$left")"
  done
  for port in COM4 COM6; do
    [ ! -e "$work/$name/dev/$port" ] && [ ! -L "$work/$name/dev/$port" ] || fail "$name: $port link left behind"
  done
  grep -qF "run: stopped by SIG$signal" <<<"$out" || fail "$name: it does not say it was stopped by SIG$signal"
}

# recorded NAME: the data file it names holds the line's start, no break
# and no PAUSED marker, and the run says so and counts its records.
recorded() {
  local name="$1" out data_file
  out="$(cat "$work/$name.out")"
  data_file="$(sed -n 's/^run: data file *//p' <<<"$out")"
  [ -f "$data_file" ] || { fail "$name: no data file named ('$data_file')"; return; }
  [ "$(grep -ac 'X\$STARTED' "$data_file")" -eq 1 ] || fail "$name: the data file has no Go marker"
  [ "$(grep -ac 'XPAUSED' "$data_file")" -eq 0 ] || fail "$name: the data file has a PAUSED marker"
  # The devices outlived the program: it saw no break.
  [ "$(grep -ac 'CONN BR' "$data_file")" -eq 0 ] || fail "$name: the program lost its devices before it stopped"
  grep -q "^run: records: $(($(stat -c %s "$data_file") / 27)) (" <<<"$out" || fail "$name: the records are miscounted"
  grep -q '^run: no PAUSED marker' <<<"$out" || fail "$name: it does not say the line has no PAUSED marker"
}

# Headless, mid-line: kill, and a second run meanwhile; Ctrl+C.
start_run killed
killed="$started"
start_run ctrl-c
ctrl_c="$started"
wait_for_line killed "Go: recording"
links_before="$(readlink "$work/killed/dev/COM4" "$work/killed/dev/COM6")"
second="$(env -u DISPLAY -u WAYLAND_DISPLAY ZOZOZ_ROOT="$work/killed" ZOZOZ_RUN_NO_BUILD=1 ZOZOZ_BUILD="$ZOZOZ_BUILD" \
  timeout 20 bash "$src/scripts/run" --seconds 1 2>&1)"
status=$?
echo "--- second run on the same folder (exit $status)"$'\n'"$second"
[ "$status" -eq 1 ] || fail "a second run on the same folder exited $status"
grep -qF "in use by another run (pid $killed, started " <<<"$second" || fail "the second run does not name the first"
[ "$(readlink "$work/killed/dev/COM4" "$work/killed/dev/COM6")" = "$links_before" ] ||
  fail "the second run changed the first's COM links"
sleep 1
kill -TERM "$killed"
wait_for_line ctrl-c "Go: recording"
sleep 1
kill -INT -- "-$ctrl_c"
ended killed "$killed" TERM 143 && recorded killed
ended ctrl-c "$ctrl_c" INT 130 && recorded ctrl-c

# The killed run's lock file is left with its pid: it does not block the
# next run, stopped this time by a closed terminal.
start_run killed
again="$started"
wait_for_line killed "Go: recording" && sleep 1 && kill -HUP -- "-$again"
ended killed "$again" HUP 129 && recorded killed

# With the window open on a display, a closed terminal.
if command -v Xvfb >/dev/null 2>&1; then
  exec {xout}< <(exec Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null)
  xvfb=$!
  display=""
  read -r -t 20 -u "$xout" display
  if [ -n "$display" ]; then
    start_run window DISPLAY=":$display"
    window="$started"
    wait_for_line window "press Logging"
    # The program's window is up when it has read its settings file.
    for _ in $(seq 300); do
      [ -n "$(find "$work/window/C/ProgramData" -name '*.INI' 2>/dev/null)" ] && break
      sleep 0.1
    done
    sleep 1
    kill -HUP -- "-$window"
    ended window "$window" HUP 129 && { grep -q "^run: no data file was written" "$work/window.out" ||
      fail "window: it does not say no data file was written"; }
  else
    fail "Xvfb did not start"
  fi
else
  echo "no Xvfb: the run with its window open is not tested"
fi

[ "$failures" -eq 0 ] && echo "every stopped run stopped the program, then its devices, and said what was recorded"
[ "$failures" -eq 0 ]
