// RI38-4 acquisition: frames on the wire, their decoding, the 47-byte
// reading record, the reading handler with its calibrations and drift
// control, the live displays and the readers of the data file.
#pragma once

#include <windows.h>

#include <cstdint>

// ---- Frames on the wire ----
// 'T' or 't', a status byte, twelve big-endian words (C4 I4 C3 I3 C1 I1 C2
// I2 A1 A2 T1 T2), then the end marker FF FF. No checksum.
enum {
  RI384_FRAME_BYTES = 26,
  RI384_SHORT_FRAME_BYTES = 14,  // letter, status, six words
  RI384_SCAN_BUFFER = 200,
  RI384_SCAN_LIMIT = 180,         // the buffer is emptied once its index passes this
  RI384_STATUS_KEY = 8,           // added while an arrow or digit key is held
  RI384_STATUS_MODEM = 16,        // added while the polled modem status is set
  RI384_RECORD_BYTES = 47,
  RI384_RECORD_HEAD = 35,         // letter, status, twelve words, inversion fields
  RI384_INVERSION_MARKER = 31000,
};

enum { RI384_INPUT_FRAMES = 0, RI384_INPUT_SHORT = 1, RI384_INPUT_SIMULATOR = 2 };
extern int gRI384InputMode;        // fixed when the program is built
extern int gRI384ModemStatusPort;  // 1-based port whose modem status is polled; 0 none
extern int gRI384ModemStatus;

// Frame assembly of one reader: a bounded buffer that locks on to the next
// frame whose end marker lines up with a frame letter, after any noise.
struct RI384FrameScan {
  unsigned char buf[RI384_SCAN_BUFFER];
  int index;        // last byte stored, -1 when empty
  int frameLength;  // 26, or 14 for the short frames
};

enum { RI384_SCAN_MORE = 0, RI384_SCAN_FRAME = 1, RI384_SCAN_RESTARTED = 2 };

void ResetRI384FrameScan(RI384FrameScan* scan, int frameLength);
// Feeds one byte. On RI384_SCAN_FRAME the frame, laid out in 26 bytes (a
// short frame re-laid), is in out[0..25] with a NUL at out[26]; the caller
// empties the scan once it has handed the frame over.
int FeedRI384FrameByte(RI384FrameScan* scan, unsigned char byte, unsigned char out[RI384_FRAME_BYTES + 1]);
// The 14-byte short frame in the 26-byte layout: each pair of words serves
// both coil pairs it stands for.
void RelayRI384ShortFrame(const unsigned char* shortFrame, unsigned char out[RI384_FRAME_BYTES]);
// The simulator's synthetic frame; r supplies pseudo-random integers.
void BuildRI384SimulatorFrame(unsigned char out[RI384_FRAME_BYTES], int (*r)());

// ---- Decoding ----
// The offsets a decoding uses: the calibration block (elements 0-11) and the
// carrier-effect offsets, live or as a data file's calibration lines hold
// them.
struct RI384Offsets {
  double calib[12];   // I1 I2 I4 I3, horizontal I1 I2 I4 I3, C1 C2 C4 C3
  double carrier[8];  // C1 C4 C2 C3 I1 I4 I2 I3
};

struct RI384Values {
  double c[4];  // C1..C4, mS/m
  double i[4];  // I1..I4, ppt or mS/m
  double a[2];  // A1, A2
  double t[2];  // T1, T2
  char orientation;  // always 'V'
  char dipole;       // 'N' for status 2 or 6, else 'M'
  int mode;          // always 0
};

enum { RI384_SLOTS = 16 };

extern double gRI384AuxOffset;  // -8.7

// The live offsets (gCalibOffsets 0-11 and gRI384CarrierOffsets).
RI384Offsets LiveRI384Offsets();
// Decodes the words of a frame or record (bytes 0-25).
void DecodeRI384Words(const unsigned char* bytes, const RI384Offsets& offsets, int inphaseUnits,
                      RI384Values* out);
// The value table's slots (0 C1, 2 I1, 4 C2, 6 I2, 8 C3, 10 I3, 12 C4, 14 I4);
// odd slots are cleared.
void RI384Slots(const RI384Values& v, double values[RI384_SLOTS], int valid[RI384_SLOTS]);
// Decodes gRecordBuf with the live offsets and fills the shared value table.
void DecodeRI384Frame(RI384Values* out);
// Decodes a reading record of the data file with the offsets given; the
// inversion values and status are read only while the inversion display is
// on (else 0).
void ParseRI384Record(const unsigned char* record, const RI384Offsets& offsets, int valid[RI384_SLOTS],
                      double values[RI384_SLOTS], RI384Values* out, double inversion[4], int* inversionStatus);
// Averages back into the instrument's words (record bytes 2-25), rounded to
// the nearest word and kept within 0..65535.
void EncodeRI384Words(const RI384Values& averages, const RI384Offsets& offsets, int inphaseUnits,
                      unsigned char out[24]);
// The 47-byte reading record: bytes 0-34, ' ', the tick, LF. FALSE when the
// writer refused it.
BOOL WriteRI384Record(const unsigned char head[RI384_RECORD_HEAD], DWORD tick);
void BuildRI384Record(const unsigned char head[RI384_RECORD_HEAD], DWORD tick, char* line);

// ---- Reader threads ----
// Reads one byte from the instrument port: 1 a byte, 0 none within the
// time-out, -1 the port failed. Tests replace it.
extern int (*gRI384ReadByte)(HANDLE port, unsigned char* byte);

// ---- Reading handler ----
extern double gRI384RecordSums[12];      // C1-C4, I1-I4, T1, T2, A1, A2
extern double gRI384RecordAverages[12];
extern DWORD gRI384RecordTick;
extern int gRI384FramesSummed;            // frames in the record sums
extern double gRI384MeanRing[6][32];     // A1, A2, C1, C2, C3, C4
extern double gRI384MeanSums[6];
extern double gRI384Means[6];
extern int gRI384MeanIndex;
extern int gRI384BeepCounter;
extern double gRI384Height;              // metres; replaces A1 and A2 in inversion mode 2

// ---- Calibration and drift control ----
extern int gRI384CalibPhase;
extern int gDriftFrames;  // frames a drift control collects (100)
// The drift control's accepted result: mean C1..C4, I1..I4 of its frames,
// and whether one was accepted this run.
extern double gRI384DriftMeans[8];
extern int gRI384DriftAccepted;
// One step of the instrument or carrier-effect calibration, or of the drift
// control, for a decoded frame (the handler's calibration modes).
void RunRI384Calibration(const RI384Values& v);
void RunRI384DriftControl(const RI384Values& v);
// One calibration line "O<tag>" with the value in force and the one before.
BOOL WriteRI384CalibrationLine(char kind, char tag, char* line, double first, double second);
// The 28 lines O1..OS, in the order the readers expect.
void BuildRI384CalibrationLines(char* block);

// ---- Displays ----
extern double gRI384StripPrevY[16];
void ComputeRI384Pixels(const double values[RI384_SLOTS], int32_t profile[RI384_SLOTS], int32_t barQ[4],
                        int32_t barI[4]);
void ScrollRI384Profile(HDC hdc, const int32_t profile[RI384_SLOTS], int firstSlot);
void DrawRI384Numbers(HDC hdc, char orientation, double c1, double c2, double c3, double c4, double i1, double i2,
                      double i3, double i4);
void DrawRI384DriftPanel(HDC hdc, double c1, double c2, double c3, double c4, int showCounter);
// Formats 8-bit text and draws it at (x, y), clipped to clip when given.
void DrawFormatted(HDC hdc, int x, int y, const RECT* clip, const char* format, ...);
// The inversion panel's fixed fields on the logging screen (RI38-4, CS-21).
void DrawInversionFields();
// The station and elapsed-time fields of the logging screen.
void DrawRI384StationField();
void DrawRI384ElapsedField();

// ---- Reading the data file back ----
// A calibration line's tag and values applied to a set of offsets: second
// 0 takes the value in force from that line on (forward readers), 1 the one
// before it (backward readers). False for a line that is no offset line.
bool ApplyRI384CalibrationLine(const char* record, int second, RI384Offsets* offsets);
// The colour entry of a stored RI38-4 reading for the colour-map view, or -1
// for a record that is no reading.
int RI384StoredColorEntry(const char* record, int length, const RI384Offsets& offsets);
// Repaints the map from the open data file (the CS-21's files too).
void ReplayMapRI384();
// Profile point lists of the reload (at most 421 points each).
void AppendValidProfilePoint(int slot, int* drawn, int* count, const int valid[RI384_SLOTS],
                             const double values[RI384_SLOTS], double max, double pixelsPerUnit, POINT* points, int x);
// Draws a list once, split into runs wherever x jumps back by more than 2.
void DrawProfileRuns(HWND hwnd, int* drawn, int* count, const POINT* points, int penSlot);
// Points from (inclusive) to to (exclusive) as one polyline; one point as a dot.
void DrawProfilePointRange(HWND hwnd, const POINT* points, int from, int to, int penSlot);
// Redraw of the strip charts from the open data file, on the two profile
// windows.
void ReloadRI384Profile(HWND curveWnd1, HWND curveWnd2);

// ---- Reader threads and the reading handler of the logging screen ----
DWORD WINAPI RI384ReaderThread(LPVOID);
DWORD WINAPI RI384SimulatorThread(LPVOID);
LRESULT OnRI384Reading(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

