/*
 * Fills fixed-length records field by field: StartRecord lays out blanks, the kind and the LF, and
 * each Put function formats its value into a local text that PutBytes copies in, dropping any byte
 * that would land on column 0 or on the LF. PutInt and PutReal clamp a value too wide for its
 * field, and ReadThousandthsField reads a three-decimal field back.
 */
#include "datafile/record_format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "datafile/datafile.h"

// The clamp to 24..DATAFILE_MAX_RECORD keeps StartRecord's memset and its LF index inside a record
// buffer.
int RecordLength() {
  int length = gRecordLength;
  if (length < 24) return 24;
  if (length > DATAFILE_MAX_RECORD) return DATAFILE_MAX_RECORD;
  return length;
}

void StartRecord(char* record, char kind) {
  int length = RecordLength();
  memset(record, ' ', length);
  record[0] = kind;
  record[length - 1] = '\n';
}

// Copies n bytes to col, keeping clear of the LF column.
static void PutBytes(char* record, int col, const char* bytes, int n) {
  // With a record length of 27, only columns 1 to 25 take bytes: 0 holds the kind, 26 the LF.
  int last = RecordLength() - 2;
  for (int i = 0; i < n && col + i <= last; ++i) {
    if (col + i >= 1) record[col + i] = bytes[i];
  }
}

void PutText(char* record, int col, int width, const char* text) {
  char field[DATAFILE_MAX_RECORD];
  if (width > DATAFILE_MAX_RECORD) width = DATAFILE_MAX_RECORD;
  int i = 0;
  for (; i < width && text && text[i]; ++i) field[i] = text[i];
  for (; i < width; ++i) field[i] = ' ';
  PutBytes(record, col, field, width);
}

char NarrowChar(WCHAR c) {
  // Only the low byte is kept, so 0x0141 becomes 0x41, 'A'.
  unsigned char b = static_cast<unsigned char>(c & 0xFF);
  if (b < 0x20 || b == 0x7F) return '?';
  return static_cast<char>(b);
}

void PutWideText(char* record, int col, int width, const WCHAR* text) {
  char field[DATAFILE_MAX_RECORD];
  if (width > DATAFILE_MAX_RECORD) width = DATAFILE_MAX_RECORD;
  int i = 0;
  for (; i < width && text && text[i]; ++i) field[i] = NarrowChar(text[i]);
  for (; i < width; ++i) field[i] = ' ';
  PutBytes(record, col, field, width);
}

static double PowerOfTen(int n) {
  double p = 1.0;
  for (int i = 0; i < n; ++i) p *= 10.0;
  return p;
}

void PutInt(char* record, int col, int width, const char* format, long value) {
  char text[32];
  int n = snprintf(text, sizeof text, format, value);
  // With "%04ld" and 123456, high is 9999 and low -999; with "%+04ld" high drops to 999, leaving a
  // column for the plus sign.
  if (n > width) {
    bool signShown = strchr(format, '+') != nullptr;
    long high = static_cast<long>(PowerOfTen(signShown ? width - 1 : width)) - 1;
    long low = -(static_cast<long>(PowerOfTen(width - 1)) - 1);
    n = snprintf(text, sizeof text, format, value > 0 ? high : low);
  }
  PutBytes(record, col, text, n);
}

void PutReal(char* record, int col, int width, int decimals, double value) {
  // Room for the longest text %f can give for a large double, which has hundreds of digits.
  char text[400];
  int n = snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  // With width 8 and two decimals, 123456.789 becomes 99999.99 and -123456.789 becomes -9999.99,
  // keeping a column for the minus.
  if (n > width) {
    double unit = 1.0 / PowerOfTen(decimals);
    double high = PowerOfTen(width - decimals - 1) - unit;
    double low = -(PowerOfTen(width - decimals - 2) - unit);
    n = snprintf(text, sizeof text, "%*.*f", width, decimals, value > 0 ? high : low);
  }
  PutBytes(record, col, text, n);
}

bool ReadThousandthsField(const char* text, int width, double* value) {
  const char* p = text;
  const char* end = text + width;
  while (p < end && *p == ' ') ++p;
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  // Whole thousandths stay below 2^53, where a double holds them exactly:
  // one correctly rounded division then gives strtod's value.
  long long thousandths = 0;
  int digits = 0;
  while (p < end && *p >= '0' && *p <= '9' && digits < 15) {
    thousandths = thousandths * 10 + (*p++ - '0');
    ++digits;
  }
  // The point and three digits must end the field exactly: "  -12.345" with width 9 gives 12345
  // thousandths, read as -12.345, while "-.500" or trailing blanks fail.
  if (digits == 0 || end - p != 4 || p[0] != '.') return false;
  for (int i = 1; i < 4; ++i) {
    if (p[i] < '0' || p[i] > '9') return false;
    thousandths = thousandths * 10 + (p[i] - '0');
  }
  const double v = static_cast<double>(thousandths) / 1000.0;
  *value = negative ? -v : v;
  return true;
}

void PutTick(char* record, DWORD tick) {
  char text[16];
  int n = snprintf(text, sizeof text, "%10lu", static_cast<unsigned long>(tick));
  // Length - 11 puts the ten characters right before the LF; a DWORD never needs more than ten
  // digits.
  PutBytes(record, RecordLength() - 11, text, n);
}

void PutClock(char* record, int col, const SYSTEMTIME& time, bool withMillis) {
  char text[32];
  int n = withMillis ? snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", time.wHour % 100, time.wMinute % 100,
                                time.wSecond % 100, time.wMilliseconds % 1000)
                     : snprintf(text, sizeof text, "%02d:%02d:%02d", time.wHour % 100, time.wMinute % 100,
                                time.wSecond % 100);
  PutBytes(record, col, text, n);
}
