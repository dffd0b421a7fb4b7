// MG601 gradiometer: its "$PBAR" sentences (one or two sensor values in
// nT/m), the raw-line input and simulator of the test builds, the reading
// handler's values, pixel rows and 27-byte record, the displays and the
// readers of the data file.
#pragma once

#include <windows.h>

#include <cstdint>

#include "sentence_reader.h"

// ---- Sentences ----
// The "$PBAR" format of the build (shortest length, checksum checked when
// the sentence carries one).
SentenceFormat MG601SentenceFormat();

// Raw-line input of the test build: a CR-ended line whose byte 12 places
// before the CR is 'T', then one skipped byte and two 5-character numbers.
enum { MG601_RAW_LINE_BYTES = 300, MG601_RAW_LIMIT = 180, MG601_RAW_TEXT = 17 };
struct MG601RawLine {
  char line[MG601_RAW_LINE_BYTES];
  int index;  // last byte stored, -1 when empty
};
void ResetMG601RawLine(MG601RawLine* raw);
// Feeds one byte; true when a line was taken, with the 17-character
// sentence "$PBAR,aaaaa,bbbbb" NUL-terminated in out.
bool FeedMG601RawByte(MG601RawLine* raw, unsigned char byte, char out[MG601_RAW_TEXT + 1]);

// The simulator's sentence "$PBAR,+a,+b" CR LF, a and b drawn from r.
void BuildMG601SimulatorSentence(char out[20], int (*r)());
