// DuoCoil CS-21 acquisition: the "$PDLM" sentences, the 65-byte reading
// record, the reading handler's state, the live displays with the circular
// attitude indicator, and the reload of the strip charts from the data file.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

enum {
  CS21_SLOTS = 8,             // '1' val1..val4 are slots 0-3, '2' val1..val4 slots 4-7
  CS21_BARS = 4,              // conductivity (or in-phase) bars: '1' val1, '1' val3, '2' val1, '2' val3
  CS21_RECORD_BYTES = 65,
  CS21_RECORD_TEXT = 53,      // columns 1-53 hold the sentence
  CS21_RELOAD_POINTS = 421,   // points per slot of the strip-chart reload
};

// One sentence taken apart: its type ('1', '2', 'A', or whatever stands at
// character 5) and its four values. A missing or empty field, a field that
// is no number, and a value that is not finite all give 0.
struct CS21Sentence {
  char type;
  double val[4];
};

// Parses a sentence from '$' on, without CR LF. Types '1' and '2' carry
// their values in fields 3-6, 'A' (battery, temperature, pitch, roll) in
// fields 2-5; a number ends at a checksum's '*'.
CS21Sentence ParseCS21Sentence(const char* sentence);

// The 65-byte record of a sentence: 'T', the sentence in columns 1-53, the
// tick in columns 54-63, LF. A sentence too long for its columns loses its
// checksum first, so the values are kept wherever they fit.
void BuildCS21Record(const char* sentence, DWORD tick, char line[CS21_RECORD_BYTES]);

// Profile and bar rows of a sentence's values; types other than '1' and '2'
// change nothing.
void ComputeCS21Pixels(char type, double val1, double val2, double val3, double val4, int32_t profileRows[CS21_SLOTS],
                       int32_t barRowsQ[CS21_BARS], int32_t barRowsI[CS21_BARS]);

// The colour entry of a stored CS-21 reading, the same for the live map and
// a replay: view v (1-8) maps slot v - 1, conductivity on range 1 and
// in-phase on range 2. Only the sentence type that carries the slot gives
// an entry, once per '1' + '2' cycle; anything else is -1.
int CS21StoredColorEntry(const char* record, int length);

// ---- Readers ----
struct SentenceFormat;
// "$PDLM" sentences, checked against their "*hh" where they carry one.
SentenceFormat CS21SentenceFormat();
// The simulator's sentence of cycle 0 ('1'), 1 ('2') or 2 ('A'), CR LF
// ended, from the pseudo-random numbers r gives (0..32767).
void BuildCS21SimulatorSentence(int cycle, char* out, size_t size, int (*r)());
extern int gCS21SimCycle;

// ---- Handler state ----
extern int32_t gCS21ProfileRows[CS21_SLOTS];
extern int32_t gCS21BarRowsQ[CS21_BARS];
extern int32_t gCS21BarRowsI[CS21_BARS];
extern int gCS21SoundCounter;

// ---- Displays ----
extern int32_t gCS21StripLastRow[CS21_SLOTS];
// Scrolls one strip chart 2 pixels and draws its four slots: parity 0 the
// conductivity slots 0, 2, 4, 6; parity 1 the in-phase slots 1, 3, 5, 7.
void ScrollCS21Profile(HDC hdc, const int32_t rows[CS21_SLOTS], int parity);
// The eight values: '1' in rows 0-3, '2' in rows 4-7; 'A' draws none.
void DrawCS21Numbers(HDC hdc, char type, double val1, double val2, double val3, double val4);
// Battery, temperature, pitch and roll fields beside their labels.
void DrawCS21AttitudeNumbers(HDC hdc, char type, double val1, double val2, double val3, double val4);

// The horizon of the attitude indicator: its centre and the two ends of
// the line, far outside the circle, in unrounded pixels.
struct AttitudeHorizon {
  double hx, hy;    // centre
  double x1, y1;    // one end
  double x2, y2;    // the other end
  double nx, ny;    // normal towards the sky, as long as the half line
};
AttitudeHorizon ComputeAttitudeHorizon(int cx, int cy, int r, double pitch, double roll);
// What the indicator draws from the horizon, in whole pixels: the sky and
// ground polygons and the ends of the horizon mark. Two attitudes with the
// same picture draw the same pixels.
struct AttitudePicture {
  POINT sky[4];
  POINT ground[4];
  POINT mark[2];
};
AttitudePicture ComputeAttitudePicture(int cx, int cy, int r, double pitch, double roll);
// Sky and ground clipped to the circle, the horizon mark, the rim and the
// aircraft symbol. pitch in degrees of displacement, roll in degrees.
void DrawAttitudeIndicator(HDC hdc, int cx, int cy, int r, double pitch, double roll);
// The same with its picture already computed.
void DrawAttitudePicture(HDC hdc, int cx, int cy, int r, const AttitudePicture& picture);
// Redraw of the strip charts from the open data file, on the two profile
// windows.
void ReloadCS21Profile(HWND curveWnd1, HWND curveWnd2);

// ---- Reader threads and the reading handler of the logging screen ----
DWORD WINAPI CS21ReaderThread(LPVOID);
DWORD WINAPI CS21SimulatorThread(LPVOID);
LRESULT OnCS21Reading(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
