// Markers, comments, logged GPS sentences, station, time, tilt and position
// records.
#include <cmath>
#include <cstring>

#include "common/product.h"
#include "instruments/ra31/ri38_vi2.h"
#include "instruments/ri61/ri61.h"
#include "io/gps_fix_projection.h"
#include "io/gps_sentence_routing.h"
#include "common/app_globals.h"
#include "datafile/datafile.h"
#include "datafile/datafile_clock.h"
#include "datafile/record_builders.h"
#include "datafile/record_format.h"
#include "settings/settings.h"

// The text goes into the 11 columns after the kind byte, then the tick is added; the result is
// always exactly one record.
int BuildCommentRecord(char* out, const WCHAR* text, char kind, DWORD tick) {
  StartRecord(out, kind);
  PutWideText(out, 1, 11, text);
  PutTick(out, tick);
  return RecordLength();
}

// Splits the sentence into pieces of RecordLength()-2 bytes, one record each, then adds one time
// record. With a 24-byte record the piece is 22, so a 50-character sentence gives pieces at 0, 22
// and 44, three text records plus the time record, 96 bytes. The do-while writes one text record
// even for empty text, so the caller's buffer must hold at least two records.
int BuildSentenceRecords(char* out, const char* text, char firstKind, char furtherKind, char timeKind, char flag,
                         DWORD counter, DWORD tick) {
  const int length = RecordLength();
  const int piece = length - 2;
  // strnlen caps the length at SENTENCE_MAX_TEXT even when the text has no terminator within it.
  int textLength = static_cast<int>(strnlen(text, SENTENCE_MAX_TEXT));
  int used = 0;
  int pos = 0;
  do {
    char* record = out + used;
    StartRecord(record, pos == 0 ? firstKind : furtherKind);
    // Only the last piece is short; the rest of that record is left as StartRecord laid it out.
    int n = textLength - pos < piece ? textLength - pos : piece;
    memcpy(record + 1, text + pos, n);
    used += length;
    pos += piece;
  } while (pos < textLength);

  char* record = out + used;
  // The RI38-4 and CS-21 write their sentence time records from a fixed '!' template.
  bool fixedKind = gProduct == PRODUCT_RI384 || gProduct == PRODUCT_CS21;
  StartRecord(record, fixedKind ? '!' : timeKind);
  // Taking the counter modulo 1000000 keeps it within the six columns, so 1234567 is written as
  // 234567.
  PutInt(record, 1, 6, "%06ld", static_cast<long>(counter % 1000000u));
  record[7] = flag;
  PutTick(record, tick);
  return used + length;
}

int BuildStationRecord(char* out, double station, const SYSTEMTIME& time) {
  StartRecord(out, 'S');
  PutReal(out, 1, 11, 2, station);
  PutClock(out, 14, time, true);
  return RecordLength();
}

int BuildTimeRecord(char* out, const SYSTEMTIME& time, DWORD tick) {
  StartRecord(out, '*');
  PutClock(out, 1, time, true);
  PutTick(out, tick);
  return RecordLength();
}

// 100 x the angle truncated toward zero; what no field could hold is clamped
// by the field itself.
static long Hundredths(double angle) {
  // NaN and infinities give 0, and the clamp to plus or minus 1e9 keeps the cast to long defined.
  if (!std::isfinite(angle)) return 0;
  // Truncation toward zero: -12.349 becomes -1234.9 and then -1234.
  double v = std::trunc(angle * 100.0);
  if (v > 1e9) v = 1e9;
  if (v < -1e9) v = -1e9;
  return static_cast<long>(v);
}

int BuildTiltRecord(char* out, double angleA, double angleB, DWORD tick) {
  StartRecord(out, '~');
  // The sign is always written and the value zero-padded to six columns, so -1234 becomes -01234.
  PutInt(out, 1, 6, "%+06ld", Hundredths(angleA));
  PutInt(out, 7, 6, "%+06ld", Hundredths(angleB));
  PutInt(out, 13, 10, "%10ld", static_cast<long>(tick));
  return RecordLength();
}

int BuildRawLineRecord(char* out, char kind, const char* text) {
  StartRecord(out, kind);
  PutText(out, 1, RecordLength() - 2, text);
  return RecordLength();
}

// Track 0 writes one '{0' record holding zero, which starts a segment. Tracks 1 to 3 write four
// records lettered from 'a' + 4 x (track - 1): track 2 gives 'e' to 'h', holding e1, n1, e2, n2
// with three decimals. Any other track returns 0 bytes.
int BuildPositionRecords(char* out, int track, const double values[4]) {
  const int length = RecordLength();
  if (track == 0) {
    StartRecord(out, '{');
    out[1] = '0';
    PutReal(out, 2, 14, 3, 0.0);
    return length;
  }
  if (track < 1 || track > 3) return 0;
  for (int i = 0; i < 4; ++i) {
    char* record = out + i * length;
    StartRecord(record, '{');
    record[1] = static_cast<char>('a' + 4 * (track - 1) + i);
    PutReal(record, 2, 14, 3, values[i]);
  }
  return 4 * length;
}

// Stamps the comment with the current tick.
BOOL WriteCommentRecord(const WCHAR* text, char kind) { return WriteCommentRecordAt(text, kind, DataFileTick()); }

BOOL WriteCommentRecordAt(const WCHAR* text, char kind, DWORD tick) {
  char record[DATAFILE_MAX_RECORD];
  int n = BuildCommentRecord(record, text, kind, tick);
  return DataFileWrite(record, n);
}

void WriteSentenceRecords(const char* text, DWORD tick, char firstKind, char furtherKind, char timeKind,
                          char flag) {
  // Sentences that began before recording started belong to no record; the
  // difference keeps the test right across the tick's wrap.
  if (static_cast<LONG>(tick - gLoggingStartTick) < 0) return;
  char group[SENTENCE_GROUP_CAPACITY];
  // The global sentence counter supplies the six-digit number in the time record.
  int n = BuildSentenceRecords(group, text, firstKind, furtherKind, timeKind, flag, gSentenceCounter, tick);
  DataFileWrite(group, n);
}

void WriteStationRecord() {
  char record[DATAFILE_MAX_RECORD];
  SYSTEMTIME now;
  DataFileLocalTime(&now);
  // Stamps the current station with the local date and time, with no tick.
  DataFileWrite(record, BuildStationRecord(record, gCurrentStation, now));
}

void WriteTimeRecord() {
  char record[DATAFILE_MAX_RECORD];
  SYSTEMTIME now;
  DataFileLocalTime(&now);
  DataFileWrite(record, BuildTimeRecord(record, now, DataFileTick()));
}

void WriteTiltRecord(double angleA, double angleB, DWORD tick) {
  char record[DATAFILE_MAX_RECORD];
  DataFileWrite(record, BuildTiltRecord(record, angleA, angleB, tick));
}

void WriteRawLineRecord(char kind, const char* text) {
  char record[DATAFILE_MAX_RECORD];
  DataFileWrite(record, BuildRawLineRecord(record, kind, text));
}

void WritePositionRecords(char kind, int track, double e1, double n1, double e2, double n2) {
  char group[4 * DATAFILE_MAX_RECORD];
  const double values[4] = {e1, n1, e2, n2};
  int n = BuildPositionRecords(group, track, values);
  // A track outside 0 to 3 yields 0 bytes, and then nothing is written.
  if (n > 0) {
    // Overwrites the '{' kind byte of each record with the caller's kind, stepping one record at a
    // time.
    for (int i = 0; i < n; i += RecordLength()) group[i] = kind;
    DataFileWrite(group, n);
  }
}
