#!/usr/bin/env bash
# Every product executable and script answers --help (exit 0, its key lines);
# the programs answer --version; a program started without a display and
# without ZOZOZ_HEADLESS=1 says so and exits non-zero; scripts/run names the
# products when given an unknown one, before building anything.
set -uo pipefail
src="$ZOZOZ_SOURCE"
bin="$ZOZOZ_BUILD/bin"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect_lines NAME OUTPUT LINE...: each LINE is found in OUTPUT.
expect_lines() {
  local name="$1" output="$2"
  shift 2
  for line in "$@"; do
    grep -qF -- "$line" <<<"$output" || fail "$name: no '$line' in:"$'\n'"$output"
  done
}

products=(Zozoz61DI2 Zar61DI2 Zozoz61RE2 Zar61RE2 Zozoz601 Zar601 Zozoz31 Zar31 Zozoz38 Zar38
  Zozoz34-3 Zar34-3 Zozoz38VI2 Zar38VI2 Zozoz38-4 Zar38-4 ZozozCS-21 ZarCS-21)
root="$(mktemp -d /tmp/zozoz-help-XXXXXX)"
trap 'rm -rf "$root"' EXIT
for p in "${products[@]}"; do
  out="$(ZOZOZ_ROOT="$root" "$bin/$p" --help 2>&1)" || fail "$p --help exited $?"
  expect_lines "$p --help" "$out" "$p " "ZOZOZ_ROOT" "ZOZOZ_SCREEN" "ZOZOZ_HEADLESS" "ZOZOZ_DEVICES" \
    "settings     $root/C/ProgramData/Virada/" "data files" "$root/dev/COMn" "dialout"
  out="$("$bin/$p" --version 2>&1)" || fail "$p --version exited $?"
  [[ "$out" =~ ^$p\ [0-9]\.[0-9][0-9]\ \( ]] || fail "$p --version printed '$out'"
done
# The version and settings file of one product, as the data file's tag says.
out="$(ZOZOZ_ROOT="$root" "$bin/Zozoz61DI2" --help)"
expect_lines "Zozoz61DI2 --help" "$out" "Zozoz61DI2 2.30 (Zozoz RI61-DI2, mapping edition)" \
  "$root/C/ProgramData/Virada/Zozoz61DI2/Zozoz61DI2_230.INI" "at first $root/C"

out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u ZOZOZ_HEADLESS ZOZOZ_ROOT="$root" timeout 20 "$bin/Zozoz61DI2" 2>&1)"
status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "without a display the program exited $status"
expect_lines "no display" "$out" "no display found" "ZOZOZ_HEADLESS=1"
out="$("$bin/Zozoz61DI2" --frobnicate 2>&1)" && fail "an unknown option was taken"
expect_lines "unknown option" "$out" "unknown option '--frobnicate'" "--help"

for script in run test soak fuzz setup; do
  out="$(bash "$src/scripts/$script" --help 2>&1)" || fail "scripts/$script --help exited $?"
  expect_lines "scripts/$script --help" "$out" "usage: scripts/$script"
done
out="$(bash "$src/scripts/run" --help)"
expect_lines "scripts/run --help" "$out" "Without a display" "ZOZOZ_DEVICES=real" "Zozoz601" "ZarCS-21"
out="$(bash "$src/scripts/test" --help)"
expect_lines "scripts/test --help" "$out" "about 10 minutes on 2 cores"
out="$(ZOZOZ_BUILD="$root/never-built" bash "$src/scripts/run" Zozoz99 2>&1)" && fail "an unknown product ran"
expect_lines "scripts/run Zozoz99" "$out" "unknown product 'Zozoz99'" "Zozoz61DI2" "ZarCS-21"
[ ! -e "$root/never-built" ] || fail "scripts/run built something for an unknown product"
out="$("$ZOZOZ_BUILD/tools/devsim/devsim" --help 2>&1)"
expect_lines "devsim --help" "$out" "usage: devsim"

[ "$failures" -eq 0 ] && echo "every program and script explains itself"
[ "$failures" -eq 0 ]
