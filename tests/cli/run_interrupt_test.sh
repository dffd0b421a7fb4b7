#!/usr/bin/env bash
# scripts/run stopped part-way, as people stop it: kill (SIGTERM to the
# script), Ctrl+C (SIGINT to its process group) and a closed terminal
# (SIGHUP to the group), headless mid-line and with its window open on a
# display; and started in the background of a script, which starts it with
# SIGINT ignored, then stopped by kill or SIGINT, before the line and
# mid-line. Each time the program ends at once, then the emulators and
# their COM links, nothing of the run is left running, and the run says so,
# names the data file, says what it holds and that its line has no PAUSED
# marker. A program already past its line is said to be. A second run on
# the same folder refuses at once, naming the first, and leaves its devices
# alone; once the first is gone, its lock file does not block.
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

# The processes started with ZOZOZ_ROOT the given folder or one under it.
run_processes() {
  grep -lsz "^ZOZOZ_ROOT=$1\(/\|$\)" /proc/[0-9]*/environ | cut -d/ -f3
}

# run_environment NAME: the environment of a run in $work/NAME, headless unless
# DISPLAY follows.
run_environment() {
  run_env=(env -u DISPLAY -u WAYLAND_DISPLAY -u ZOZOZ_HEADLESS ZOZOZ_ROOT="$work/$1" ZOZOZ_RUN_NO_BUILD=1
    ZOZOZ_BUILD="$ZOZOZ_BUILD")
  rm -f "$work/$1.out"  # what an earlier run there said is not this one's
}

# start_run NAME [env...]: scripts/run in a process group of its own, with
# SIGINT at its default as at a terminal (a script's background commands
# ignore it), writing to $work/NAME.out; its pid is the group's.
start_run() {
  local name="$1"
  shift
  run_environment "$name"
  (
    trap - INT QUIT
    exec "${run_env[@]}" "$@" setsid bash "$src/scripts/run" --seconds 300 >"$work/$name.out" 2>&1
  ) &
  started=$!
}

# start_run_from_script NAME [env...]: scripts/run as a start-up script or a
# CI step starts it, in the background of a non-interactive shell (which
# gives it SIGINT and SIGQUIT ignored). $run is its pid, $started the
# shell's, which ends with its status.
start_run_from_script() {
  local name="$1"
  shift
  run_environment "$name"
  # shellcheck disable=SC2016  # expanded by that shell
  "${run_env[@]}" "$@" bash -c 'bash "$1" --seconds 300 & echo "$!" >"$2"; wait "$!"' - \
    "$src/scripts/run" "$work/$name.pid" >"$work/$name.out" 2>&1 &
  started=$!
  run=""
  for _ in $(seq 100); do
    run="$(cat "$work/$name.pid" 2>/dev/null)" && [ -n "$run" ] && return
    sleep 0.05
  done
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

# ended NAME PID SIGNAL STATUS [TEXT]: the run ends with the signal's
# status, no process of it is left, its links are gone and it said how it
# stopped: by default, that the program was stopped at once (not killed
# after it let SIGINT pass).
ended() {
  local name="$1" pid="$2" signal="$3" expected="$4" what="${5:-the program was stopped at once, as Ctrl+C stops it}"
  local status=0 out left
  for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  out="$(cat "$work/$name.out")"
  kill -0 "$pid" 2>/dev/null && { fail "$name: scripts/run still runs a minute after SIG$signal:"$'\n'"$out"; return 1; }
  wait "$pid" 2>/dev/null || status=$?  # not the shell's note of how it ended
  echo "--- $name (SIG$signal)"$'\n'"$out"
  [ "$status" -eq "$expected" ] || fail "$name: scripts/run exited $status after SIG$signal, not $expected"
  for left in $(run_processes "$work/$name"); do
    fail "$name: left running after SIG$signal: $(ps -o pid=,args= -p "$left")"
  done
  for port in COM4 COM6; do
    [ ! -e "$work/$name/dev/$port" ] && [ ! -L "$work/$name/dev/$port" ] || fail "$name: $port link left behind"
  done
  grep -qF "run: stopped by SIG$signal: $what" <<<"$out" || fail "$name: it does not say '$what' after SIG$signal"
}

# recorded NAME: the data file it names holds the line's start, whole
# records, no break and no PAUSED marker, and the run says so and counts
# its records.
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
  [ $(($(stat -c %s "$data_file") % 27)) -eq 0 ] || fail "$name: the program was stopped in the middle of a record"
  grep -q '^run: no PAUSED marker' <<<"$out" || fail "$name: it does not say the line has no PAUSED marker"
}

# The window is up once the program has read its settings file.
wait_for_window() {
  for _ in $(seq 300); do
    [ -n "$(find "$work/$1/C/ProgramData" -name '*.INI' 2>/dev/null)" ] && return
    sleep 0.1
  done
}

# A build whose program has closed its line with PAUSE when the stop comes
# and is slow to leave; the emulators are the real ones.
fake="$work/past-build"
mkdir -p "$fake/tools/devsim" "$fake/tests/reliability/recorder"
ln -s "$ZOZOZ_BUILD/tools/devsim/devsim" "$fake/tools/devsim/devsim"
cat >"$fake/tests/reliability/recorder/zozoz_recorder" <<'EOF'
#!/usr/bin/env bash
mkdir -p "$ZOZOZ_ROOT/C"
printf '%-26s\n' "H" 'X$STARTED' T 'XPAUSED' >"$ZOZOZ_ROOT/C/LINE.T61"
echo "zozoz_recorder: PAUSE, then Exit" >&2
exec sleep 300
EOF
chmod +x "$fake/tests/reliability/recorder/zozoz_recorder"

# Headless, mid-line: kill, and a second run meanwhile; Ctrl+C. Started by
# a script: kill before the line starts. A program past its line: kill.
start_run killed
killed="$started"
start_run ctrl-c
ctrl_c="$started"
start_run_from_script early
early="$started"
early_run="$run"
start_run past ZOZOZ_BUILD="$fake"
past="$started"
wait_for_line early "Logging: waiting" && kill -TERM "$early_run"
wait_for_line past "PAUSE, then Exit" && kill -TERM "$past"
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
ended early "$early" TERM 143 && { grep -q "^run: no data file was written" "$work/early.out" ||
  fail "early: it does not say no data file was written"; }
ended past "$past" TERM 143 "the program was stopped at once, already past its line"

# The killed run's lock file is left with its pid: it does not block the
# next run, stopped this time by a closed terminal. Started by a script:
# SIGINT mid-line.
start_run killed
again="$started"
start_run_from_script scripted
scripted="$started"
scripted_run="$run"
wait_for_line killed "Go: recording" && sleep 1 && kill -HUP -- "-$again"
wait_for_line scripted "Go: recording" && sleep 1 && kill -INT "$scripted_run"
ended killed "$again" HUP 129 && recorded killed
ended scripted "$scripted" INT 130 && recorded scripted

# With the window open on a display, a closed terminal; and kill, started
# by a script.
if command -v Xvfb >/dev/null 2>&1; then
  exec {xout}< <(exec Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null)
  xvfb=$!
  display=""
  read -r -t 20 -u "$xout" display
  if [ -n "$display" ]; then
    start_run window DISPLAY=":$display"
    window="$started"
    start_run_from_script window-scripted DISPLAY=":$display"
    window_scripted="$started"
    window_scripted_run="$run"
    wait_for_line window "press Logging" && wait_for_window window && sleep 1 && kill -HUP -- "-$window"
    wait_for_line window-scripted "press Logging" && wait_for_window window-scripted && sleep 1 &&
      kill -TERM "$window_scripted_run"
    ended window "$window" HUP 129
    ended window-scripted "$window_scripted" TERM 143
    for name in window window-scripted; do
      grep -q "^run: no data file was written" "$work/$name.out" || fail "$name: it does not say no data file was written"
    done
  else
    fail "Xvfb did not start"
  fi
else
  echo "no Xvfb: the run with its window open is not tested"
fi

[ "$failures" -eq 0 ] && echo "every stopped run stopped the program, then its devices, and said what was recorded"
[ "$failures" -eq 0 ]
