// RA31-VE2, DI34-3, RI38 and RI38-VI2 acquisition: reader threads, record
// decoding, the reading handlers and their records; the stored decoders
// serve the profile reloads and map replays as well.
#pragma once

#include <windows.h>

#include <cstdint>

#include "instruments/shared/channel_values.h"

// ---- Records on the wire ----
enum { RA31_FAMILY_CHANNELS = 8 };
enum {
  RA31_RECORD_BYTES = 12,    // 'T', status, two five-character values (CR-ended)
  RI38_SHORT_RECORD = 7,     // 'T', status, one value
  RI38VI2_RECORD_BYTES = 14, // binary, followed by FF FF
  RA31_STATION_SAMPLES = 6,
};

// ---- Values of the latest live decode (gChannelValues, gChannelValid,
// gActiveDipole) ----
extern int gLastDipole;
extern int gRA31ValueSelect;  // dipole + 2 x component: the RI38 slot the map shows

// One decoded RA31-family record.
struct RA31Decoded {
  double first = 0.0;
  double second = 0.0;  // DI34-3: the coil spacing in metres
  char dipole = 'H';
  int16_t range = 0;
  char marker = 'N';
  int32_t slot = 0;
  int battery = 0;
};

// A five-column value field of a record, read on its own: the field after it
// never continues the number. Line noise that spells "nan", "inf" or a number
// past a double's range reads as 0, as any other text that is no number does.
double RA31FieldValue(const unsigned char* record, int at);
// Decodes an RA31-family record of `length` bytes for the running product;
// with withBattery 0 the status byte's battery bit is ignored (stored
// records). Clears valid/values slots 0-7 and fills the reading's slot.
void DecodeRA31FamilyBytes(const unsigned char* record, int length, int withBattery, RA31Decoded* out, int valid[8],
                           double values[8]);
// The live decode of gRecordBuf into gChannelValues / gChannelValid.
void DecodeRA31FamilyReading(double* first, double* second, char* dipole, int16_t* range, char* marker,
                             int32_t* slot, int* battery);
// Decodes a stored RA31-VE2, DI34-3 or RI38 reading record: clears and fills
// the caller's tables (valid flag and value per channel) and gives the first
// and second value, the dipole letter, the range, the marker letter and the
// slot index.
void DecodeRA31FamilyRecord(const char* record, int valid[RA31_FAMILY_CHANNELS], double values[RA31_FAMILY_CHANNELS],
                            double* first, double* second, char* dipoleLetter, int16_t* range, char* markerLetter,
                            int32_t* slot);

// One decoded RI38-VI2 record.
struct RI38VI2Decoded {
  double c1 = 0.0, i1 = 0.0, c05 = 0.0, i05 = 0.0;
  uint32_t words[4] = {0, 0, 0, 0};  // A-D raw
  uint32_t wordE = 0, wordF = 0;
  char dipole = 'H';
  char marker = 'N';
  uint16_t dipoleIndex = 1;  // 0 V, 1 H
};
// The six offsets in the file's order O1..O6: conductivity 1.0 m and 0.5 m,
// in-phase 1.0 m and 0.5 m vertical, 1.0 m and 0.5 m horizontal.
void RI38VI2OffsetsInForce(double offsets[6]);
// Decodes 14 record bytes with the offsets given; withHalfMetre 0 leaves the
// 0.5 m values at 0 (the single-spacing type).
void DecodeRI38VI2Bytes(const unsigned char* record, const double offsets[6], int withHalfMetre,
                        RI38VI2Decoded* out, int valid[8], double values[8]);
// The live decode of gRecordBuf with the offsets in force.
void DecodeRI38VI2Reading(RI38VI2Decoded* out);
// Decodes a stored RI38-VI2 reading record with the six offsets of its "O1"
// to "O6" calibration lines: the caller's tables, the four values (conductivity
// and in-phase 1.0 m, then 0.5 m), the dipole and marker letters. Words A
// and B are decoded whatever the type.
void DecodeRI38VI2Record(const char* record, const double offsets[6], int valid[RA31_FAMILY_CHANNELS],
                         double values[RA31_FAMILY_CHANNELS], double four[4], char* dipoleLetter, char* markerLetter);
// Converts one word: (w x 5 / 1024 - 160) x 8.
double RI38VI2WordValue(uint32_t word);

// Pixel rows of the profile plots (8) and the two bar graphs (4 each) for
// the latest live decode.
void MapRA31FamilyValuesToPixels(int32_t profileRows[8], int32_t firstBarRows[4], int32_t secondBarRows[4]);

// ---- Cutting records out of the byte stream ----
enum {
  RA31_SCAN_MORE = 0,       // nothing yet
  RA31_SCAN_RECORD = 1,     // a record was accepted and copied out
  RA31_SCAN_REJECTED = 2,   // a record that does not start with 'T'
  RA31_SCAN_RESTARTED = 3,  // over 180 bytes without a record: buffer dropped
};
struct RA31LineScan {
  unsigned char buf[200];
  int index;  // last byte stored, -1 when empty
};
void ResetRA31LineScan(RA31LineScan* scan);
// CR-ended lines: on RA31_SCAN_RECORD the `length` record bytes are in
// out[0..length-1] with a NUL behind them.
int FeedRA31LineByte(RA31LineScan* scan, unsigned char byte, int length, unsigned char* out);
// RI38-VI2 frames (14 bytes + FF FF): on RA31_SCAN_RECORD out holds the 14
// bytes and a NUL.
int FeedRI38VI2FrameByte(RA31LineScan* scan, unsigned char byte, unsigned char* out);

// RI38 record length: lines counted from their 'T' to their CR; a length
// is taken once two lines in a row agree on 7 or 12 bytes.
struct RI38LengthScan {
  int counting;    // 0 searching a 'T', 1 counting
  int count;
  int lastCount;   // the line before, 0 when none
  DWORD countStart;
};
void ResetRI38LengthScan(RI38LengthScan* scan);
// 7 or 12 once found, 0 while not yet.
int FeedRI38LengthByte(RI38LengthScan* scan, unsigned char byte, DWORD now);
// A count that ran 1000 ms without its CR goes back to searching.
void ExpireRI38LengthCount(RI38LengthScan* scan, DWORD now);

// ---- Hand-over of posted records ----
// Every posted reading carries its own copy: the reader queues the record
// with its tick, then posts; each handler run takes the oldest one.
struct RA31QueuedRecord {
  unsigned char bytes[16];  // record bytes with a NUL behind them
  int length;
  DWORD tick;
};
void ClearRA31RecordQueue();
// False when the queue is full (the caller waits and tries again).
bool PushRA31Record(const unsigned char* bytes, int length, DWORD tick);
// Removes the newest record again (its message could not be posted).
void DropNewestRA31Record();
bool PopRA31Record(RA31QueuedRecord* out);
int RA31RecordsQueued();
// The record of one handler run: the oldest queued, or gRecordBuf when none
// is; bytes from its length up to 12 are blanks.
void TakePostedRA31Record(RA31QueuedRecord* out);

// ---- Reader threads ----
extern int gRI38WaitEventReader;  // build switch: event-driven RI38 reader
DWORD WINAPI RA31FamilyReaderThread(LPVOID);
DWORD WINAPI RI38VI2ReaderThread(LPVOID);
DWORD WINAPI RI38EventReaderThread(LPVOID);
int DetectRI38RecordLength();

// ---- Handlers ----
LRESULT OnRA31Reading(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT OnRI38Reading(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT OnDI34Reading(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT OnRI38VI2Reading(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ConfirmStationDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// The Manual-mode record switch from a status byte: the marker bit held for
// several records records one reading.
int RA31RecordSwitch(unsigned status, int manual, int* recordSwitch);

// ---- Records ----
// gReplaceRecordValues (settings): DI34-3 Manual records carry the averaged values.
// Builds the reading record of `record` (bytes 0-12 used) with its tick into
// out (gRecordLength bytes); returns the length.
int BuildRA31FamilyReadingRecord(const unsigned char* record, DWORD tick, char* out);
BOOL WriteRA31FamilyReadingRecordOf(const unsigned char* record, DWORD tick);
void WriteRA31FamilyReadingRecord();
BOOL WriteStationSampleRecords();
void ComputeSamplesPerStation();
// The survey start's part for the RA31 family: value selection, DI34-3
// station state, record switch and queue, samples per station.
void PrepareRA31FamilyRun();
int BuildRI38VI2ReadingRecord(const unsigned char* record, DWORD tick, char* out);
BOOL WriteRI38VI2ReadingRecord(const unsigned char* record);
BOOL WriteRI38VI2ReadingRecordAt(const unsigned char* record, DWORD tick);

// ---- DI34-3 stations ----
extern int gDI34SampleCount;
extern double gDI34RawSums[2];
extern double gDI34ValueSums[2];
extern double gDI34RawAverages[2];
extern int gDI34Averaging;  // 1 while a RECORD press is being averaged
extern char gStationSamples[RA31_STATION_SAMPLES][128];
extern DWORD gStationSampleTicks[RA31_STATION_SAMPLES];
extern WCHAR gStationSampleText[RA31_STATION_SAMPLES][128];
extern char gStationSampleLine[128];
extern int gStationValid[RA31_STATION_SAMPLES];
extern double gStationValues[RA31_STATION_SAMPLES];
extern int gDI34StationPending;
extern int gDI34ManualFlag;
// The dialog row of one sample.
void FormatStationSampleLine(int index, char dipole, int spacing, int range, double conductivity, char* out,
                             size_t size);
// Clears the station in progress (survey start, new line).
void ResetDI34Station();

// ---- RI38-VI2 field calibration ----
extern int gRI38VI2CalState;  // horizontal stage: 0 .. 6
