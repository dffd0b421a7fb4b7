#!/usr/bin/env bash
# scripts/run without a display records a short demo line by itself and
# prints where the data file and screenshots went: the file holds readings
# and GPS sentences between the Go and PAUSE markers, the screenshots are
# real pictures, and no empty folder is left behind.
set -uo pipefail
root="$(mktemp -d /tmp/zozoz-demo-XXXXXX)"
trap 'rm -rf "$root"' EXIT
out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u ZOZOZ_HEADLESS ZOZOZ_ROOT="$root" ZOZOZ_RUN_NO_BUILD=1 \
  bash "$ZOZOZ_SOURCE/scripts/run" --seconds 4 2>&1)"
status=$?
echo "$out"
[ "$status" -eq 0 ] || { echo "FAIL: scripts/run exited $status"; exit 1; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

data_file="$(sed -n 's/^run: data file *//p' <<<"$out")"
[ -n "$data_file" ] && [ -f "$data_file" ] || { echo "FAIL: no data file named ('$data_file')"; exit 1; }
[[ "$data_file" == "$root/C/"* ]] || fail "the data file is not in the data folder: $data_file"
# No folder is made that nothing uses: the data file lands where the File
# dialog opens.
if [ -d "$root/C/DATA" ] && [ -z "$(ls -A "$root/C/DATA")" ]; then fail "an empty C/DATA folder is left behind"; fi
size="$(stat -c %s "$data_file")"
[ $((size % 27)) -eq 0 ] || fail "the data file holds a cut record ($size bytes)"
readings="$(python3 - "$data_file" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
kinds = [data[at] for at in range(0, len(data), 27)]
print(kinds.count(ord("T")), kinds.count(ord("@")), data.count(b"X$STARTED"), data.count(b"XPAUSED"))
PY
)"
read -r t at started paused <<<"$readings"
[ "$t" -gt 0 ] || fail "no reading record in the data file"
[ "$at" -gt 0 ] || fail "no GPS sentence in the data file"
[ "$started" -eq 1 ] && [ "$paused" -eq 1 ] || fail "Go and PAUSE markers: $started and $paused"
grep -q "^run: records: .*T $t" <<<"$out" || fail "the summary does not count the $t readings"
for png in start logging; do
  file="$root/screenshots/$png.png"
  [ -f "$file" ] || { fail "no $png.png"; continue; }
  [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$png.png is not a PNG"
  [ "$(stat -c %s "$file")" -gt 5000 ] || fail "$png.png is almost empty"
done
[ "$failures" -eq 0 ]
