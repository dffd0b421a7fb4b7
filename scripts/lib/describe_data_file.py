#!/usr/bin/env python3
"""What a data file holds, in a few lines, as scripts/run reports it at the
end of a run: the records of each kind, the markers of its lines, a record
cut short, and whether its last line was closed by PAUSE. A run stopped by a
signal stops the program outright, as Ctrl+C does: its line has no PAUSED
marker and ends at the last record the program wrote.

usage: describe_data_file.py FILE"""
import sys


def record_length(data):
    # The first record is the header's tag line: text, then its line feed.
    end = data.find(b"\n")
    return end + 1 if end >= 0 else 0


def describe(data):
    length = record_length(data)
    if length == 0:
        return ["records: 0 (the file holds no whole record)", "no PAUSED marker"]
    kinds = {}
    markers = []  # (text, count) in the order they come, repeats folded
    for at in range(0, len(data) - length + 1, length):
        record = data[at:at + length]
        kinds[record[0]] = kinds.get(record[0], 0) + 1
        if record[:1] == b"X":
            text = record[1:12].decode("latin-1").strip()
            if markers and markers[-1][0] == text:
                markers[-1][1] += 1
            else:
                markers.append([text, 1])
    counts = ", ".join(f"{chr(k) if 32 <= k < 127 else f'0x{k:02X}'} {n}" for k, n in sorted(kinds.items()))
    lines = [f"records: {sum(kinds.values())} ({counts})"]
    if markers:
        lines.append("markers: " + ", ".join(t if n == 1 else f"{t} x{n}" for t, n in markers))
    left = len(data) % length
    if left:
        lines.append(f"the last record is cut short: {left} of its {length} bytes")
    starts = [i for i, (t, _) in enumerate(markers) if t == "$STARTED"]
    pauses = [i for i, (t, _) in enumerate(markers) if t.startswith("PAUSED")]
    if not starts:
        lines.append("no PAUSED marker: no line was started (no Go)")
    elif not pauses or pauses[-1] < starts[-1]:
        lines.append("no PAUSED marker: the last line was not closed by PAUSE; it ends at its last record")
    return lines


def main():
    if len(sys.argv) != 2 or sys.argv[1] in ("-h", "--help"):
        print(__doc__)
        return 0 if len(sys.argv) == 2 else 2
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    print("\n".join(describe(data)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
