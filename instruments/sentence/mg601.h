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
// sentence "$PBAR,aaaaa,bbbbb" NUL-terminated in out. A marked line whose
// numbers hold a byte that is not text is dropped.
bool FeedMG601RawByte(MG601RawLine* raw, unsigned char byte, char out[MG601_RAW_TEXT + 1]);

// The simulator's sentence "$PBAR,+a,+b" CR LF, a and b drawn from r.
void BuildMG601SimulatorSentence(char out[20], int (*r)());

// ---- Readings and the data record ----
enum {
  MG601_RECORD_BYTES = 27,
  MG601_TAIL_COLUMN = 3,  // the sentence from its ',' after "$PBAR" on
  MG601_TAIL_WIDTH = 13,  // columns 3-15
};
// Gradients beyond this many nT/m are no reading of the instrument: a
// sentence carrying one (or no number at all, "inf", "nan") is refused.
constexpr double MG601_VALUE_LIMIT = 1.0e6;

// The sensor values of a sentence (or of a record's text): field 2 and,
// with two sensors, field 3; a missing or empty field reads 0. False when a
// value used is no finite number within the limit.
bool ParseMG601Values(const char* text, bool twoSensors, double* s1, double* s2);
// Columns 0-15 of the reading record: 'T', "$P", then the sentence's tail
// from its character 5. A tail too long for columns 3-15 would lose digits,
// so it is replaced by the values of fields 2 and 3 written as precisely as
// the columns allow.
void PutMG601RecordText(char* record, const char* sentence);
// The whole 27-byte record of a sentence at tick, LF last.
void BuildMG601Record(const char* sentence, DWORD tick, char record[MG601_RECORD_BYTES]);
// The colour entry of a reading on range 1: one sensor bin(s1), two sensors
// 64 x bin(s2) + bin(s1).
int MG601ColorEntry(double s1, double s2, bool twoSensors);
// Pixel rows of the strip charts and bars on range 1; the second pair only
// with two sensors (else left as they are).
void ComputeMG601Pixels(double s1, double s2, int32_t* profileRow1, int32_t* barRow1, int32_t* profileRow2,
                        int32_t* barRow2);
// The values of a stored reading record (letters "DEFMNPQT"), false for any
// other record; the raw-line build's records hold fixed columns.
bool MG601StoredValues(const char* record, int length, double* s1, double* s2);
// The raw-line build's scaling: value / 40 x factor x (1 + noise), noise
// within +-1 % from r, truncated.
double ScaleMG601RawValue(double value, double factor, int r);

extern int gMG601SoundCounter;

// ---- Displays ----
extern int gMG601StripLastRow1;
extern int gMG601StripLastRow2;
// Both strip charts move 2 pixels left and get their new segment; dc2 is
// drawn only when it is another context than dc1.
void ScrollMG601Profile(HDC dc1, HDC dc2, int row1, int row2);
// The values right-aligned on the numbers panel's rows "G #1:" and "G #2:".
void DrawMG601Values(HDC hdc, double s1, double s2);
// One curve of a reload as a polyline with channel pen k.
void DrawMG601ProfileLine(HWND hwnd, const POINT* points, int count, int k);
// Repaint of the one-sensor MG601's single bar (the paint handler calls it
// once the bars were drawn).
void DrawMG601Bars(HDC hdc);
// Redraw of the strip charts from the open data file, on the two profile
// windows.
void ReloadMG601Profile(HWND curveWnd1, HWND curveWnd2);

// ---- Reader threads and the reading handler of the logging screen ----
DWORD WINAPI MG601ReaderThread(LPVOID);
DWORD WINAPI MG601RawReaderThread(LPVOID);
DWORD WINAPI MG601SimulatorThread(LPVOID);
LRESULT OnMG601Reading(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
