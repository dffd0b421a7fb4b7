// Building fixed-length records: a record is gRecordLength bytes of blanks
// with its kind in column 0 and LF last; fields are put at their columns and
// never reach the LF, so a value too wide for its field can never shift the
// records after it.
#pragma once

#include <windows.h>


// gRecordLength, kept within what a record buffer holds.
int RecordLength();
// Blanks, kind in column 0, LF at the last column.
void StartRecord(char* record, char kind);
// 8-bit text at col, cut to width and blank-padded.
void PutText(char* record, int col, int width, const char* text);
// Wide text narrowed to its low bytes; control bytes become '?'.
void PutWideText(char* record, int col, int width, const WCHAR* text);
// printf field for a long ("%1ld", "%02ld", "%+06ld", ...) of the given
// width; a value that does not fit is clamped to the widest that does.
void PutInt(char* record, int col, int width, const char* format, long value);
// "%<width>.<decimals>f" with the same clamping.
void PutReal(char* record, int col, int width, int decimals, double value);
// A field PutReal wrote with three decimals ("%14.3f": blanks, an optional
// minus, digits, a point and three digits), read back as the double strtod
// gives for it; false when the text has any other form.
bool ReadThousandthsField(const char* text, int width, double* value);
// "%10lu" tick in the ten columns before the LF.
void PutTick(char* record, DWORD tick);
// HH:MM:SS.mmm (12 columns) or, without milliseconds, HH:MM:SS (8 columns).
void PutClock(char* record, int col, const SYSTEMTIME& time, bool withMillis);
// One byte per wide character, control bytes replaced by '?'.
char NarrowChar(WCHAR c);
