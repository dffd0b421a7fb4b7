// The bytes of each general record kind.
#include <gtest/gtest.h>

#include <string>

#include "common/product.h"
#include "datafile/datafile.h"
#include "datafile/record_builders.h"

namespace {

SYSTEMTIME Clock(int hour, int minute, int second, int millis) {
  SYSTEMTIME t = {};
  t.wYear = 2026;
  t.wMonth = 12;
  t.wDay = 12;
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  t.wSecond = static_cast<WORD>(second);
  t.wMilliseconds = static_cast<WORD>(millis);
  return t;
}

// The builders return the byte count, so the record is taken by length, not up to a terminator.
std::string Bytes(const char* out, int n) { return std::string(out, n); }

// Each case's build function is a plain function or a capture-free lambda, so it fits the function
// pointer.
struct RecordCase {
  const char* what;
  int product;
  int navigation;
  int length;
  std::string (*build)();
  std::string expected;
};

// The text is padded to eleven columns after the tag, and the number is right-aligned in the last
// ten before LF.
std::string Started() {
  char out[SENTENCE_GROUP_CAPACITY];
  return Bytes(out, BuildCommentRecord(out, L"$STARTED", 'X', 1234567));
}
// Only eleven characters are kept: "Fence post ".
std::string LongComment() {
  char out[SENTENCE_GROUP_CAPACITY];
  return Bytes(out, BuildCommentRecord(out, L"Fence post at corner", 'C', 42));
}
std::string ControlComment() {
  char out[SENTENCE_GROUP_CAPACITY];
  // A hex escape takes every hex digit, so \x010D is one wide character; it and the newline both
  // come out as '?'.
  return Bytes(out, BuildCommentRecord(out, L"a\nb\x010D", 'C', 0));
}
// At 27 bytes each piece is 25 characters after its tag. The first piece is tagged '@' and the
// rest '#'; the '!' line then carries the last six digits of 42, the 'p', and 1000 in ten columns.
std::string Gga() {
  char out[SENTENCE_GROUP_CAPACITY];
  return Bytes(out, BuildSentenceRecords(out, "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47",
                                         '@', '#', '!', 'p', 42, 1000));
}
std::string Exactly25() {
  char out[SENTENCE_GROUP_CAPACITY];
  // Exactly 25 characters fit in one piece, so no '#' line follows.
  return Bytes(out, BuildSentenceRecords(out, "$GPGSA,A,3,04,05,,09,12,*", '@', '#', '!', ' ', 7, 5));
}
std::string Exactly26() {
  char out[SENTENCE_GROUP_CAPACITY];
  // One character more adds a '"' line. Only the last six digits of 1234567 fit, giving "234567".
  return Bytes(out, BuildSentenceRecords(out, "$GPGSA,A,3,04,05,,09,12,*1", '?', '"', '!', ' ', 1234567, 5));
}
std::string Station(double station) {
  char out[SENTENCE_GROUP_CAPACITY];
  // The station is shown in eleven columns with two decimals; 1e12 shows as 99999999.99 and -1e12
  // as -9999999.99.
  return Bytes(out, BuildStationRecord(out, station, Clock(9, 5, 3, 7)));
}
std::string Time() {
  char out[SENTENCE_GROUP_CAPACITY];
  // The largest 32-bit tick, 4294967295, fills the ten columns.
  return Bytes(out, BuildTimeRecord(out, Clock(23, 59, 59, 999), 4294967295u));
}
std::string Tilt() {
  char out[SENTENCE_GROUP_CAPACITY];
  // Angles are shown in hundredths with a sign in six columns: -0.5 becomes "-00050" and 75.0
  // becomes "+07500".
  return Bytes(out, BuildTiltRecord(out, -0.5, 75.0, 99));
}
std::string TiltTruncated() {
  char out[SENTENCE_GROUP_CAPACITY];
  // 12.345 is truncated to "+01234"; -1234.0 would need -123400, so it shows as "-99999".
  return Bytes(out, BuildTiltRecord(out, 12.345, -1234.0, 99));
}
std::string BadTilt() {
  char out[SENTENCE_GROUP_CAPACITY];
  // The line is kept raw after the '\' tag, cut to 25 characters.
  return Bytes(out, BuildRawLineRecord(out, '\\', "$PTILT,1.00,2.00,3.00,4.00*FF"));
}
std::string TrackStart() {
  char out[SENTENCE_GROUP_CAPACITY];
  const double none[4] = {};
  // A count of 0 gives one "{0" line.
  return Bytes(out, BuildPositionRecords(out, 0, none));
}
std::string Track2(double last) {
  char out[SENTENCE_GROUP_CAPACITY];
  const double values[4] = {456789.012, 5334123.456, -0.5, last};
  // A count of 2 gives four lines tagged e to h, each value in fourteen columns. Here 1e15 shows
  // as 9999999999.999 and -1e15 as -999999999.999.
  return Bytes(out, BuildPositionRecords(out, 2, values));
}

const std::string LF = "\n";

const RecordCase kCases[] = {
    {"marker, 27", PRODUCT_RI61DI2, 0, 27, Started, "X$STARTED   " "    " "   1234567" + LF},
    {"marker, 24", PRODUCT_RA31, 1, 24, Started, "X$STARTED   " " " "   1234567" + LF},
    {"marker, 47", PRODUCT_RI384, 0, 47, Started,
     "X$STARTED   " + std::string(24, ' ') + "   1234567" + LF},
    {"comment cut to 11", PRODUCT_RI61DI2, 0, 27, LongComment, "CFence post " "    " "        42" + LF},
    {"control characters", PRODUCT_RI61DI2, 0, 27, ControlComment, "Ca?b?       " "    " "         0" + LF},
    {"sentence in three pieces", PRODUCT_RI61DI2, 0, 27, Gga,
     "@$GPGGA,123519,4807.038,N," + LF + "#01131.000,E,1,08,0.9,545." + LF + "#4,M,46.9,M,,*47          " + LF +
         "!000042p" "        " "      1000" + LF},
    {"sentence of exactly one piece", PRODUCT_RI61DI2, 0, 27, Exactly25,
     "@$GPGSA,A,3,04,05,,09,12,*" + LF + "!000007 " "        " "         5" + LF},
    {"one character over, counter wraps", PRODUCT_RI61DI2, 0, 27, Exactly26,
     "?$GPGSA,A,3,04,05,,09,12,*" + LF + "\"1" + std::string(24, ' ') + LF + "!234567 " "        " "         5" + LF},
    {"time record of the RI38-4", PRODUCT_RI384, 0, 47, Exactly25,
     "@$GPGSA,A,3,04,05,,09,12,*" + std::string(20, ' ') + LF + "!000007 " + std::string(28, ' ') +
         "         5" + LF},
    {"station", PRODUCT_RI61DI2, 0, 27, [] { return Station(12.5); }, "S      12.50" "  " "09:05:03.007" + LF},
    {"station, 24 cuts the time", PRODUCT_RA31, 1, 24, [] { return Station(12.5); },
     "S      12.50" "  " "09:05:03." + LF},
    {"station too large for its field", PRODUCT_RI61DI2, 0, 27, [] { return Station(1e12); },
     "S99999999.99" "  " "09:05:03.007" + LF},
    {"station too negative for its field", PRODUCT_RI61DI2, 0, 27, [] { return Station(-1e12); },
     "S-9999999.99" "  " "09:05:03.007" + LF},
    {"time", PRODUCT_RI61DI2, 0, 27, Time, "*23:59:59.999" "   " "4294967295" + LF},
    {"time, 24", PRODUCT_RA31, 1, 24, Time, "*23:59:59.999" "4294967295" + LF},
    {"tilt", PRODUCT_RI61DI2, 0, 27, Tilt, "~-00050+07500" "        99" "   " + LF},
    {"tilt truncated and clamped", PRODUCT_RI61DI2, 0, 27, TiltTruncated, "~+01234-99999" "        99" "   " + LF},
    {"bad tilt sentence", PRODUCT_RI61DI2, 0, 27, BadTilt, "\\$PTILT,1.00,2.00,3.00,4.0" + LF},
    {"start of track", PRODUCT_RI61DI2, 0, 27, TrackStart, "{0" "         0.000" + std::string(10, ' ') + LF},
    {"track 2", PRODUCT_RI61DI2, 0, 27, [] { return Track2(1e15); },
     "{e    456789.012" + std::string(10, ' ') + LF + "{f   5334123.456" + std::string(10, ' ') + LF +
         "{g        -0.500" + std::string(10, ' ') + LF + "{h9999999999.999" + std::string(10, ' ') + LF},
    {"track 2, too negative for its field", PRODUCT_RI61DI2, 0, 27, [] { return Track2(-1e15); },
     "{e    456789.012" + std::string(10, ' ') + LF + "{f   5334123.456" + std::string(10, ' ') + LF +
         "{g        -0.500" + std::string(10, ' ') + LF + "{h-999999999.999" + std::string(10, ' ') + LF},
};

// Product, edition and length are set before each build, because every record's layout depends on
// them.
TEST(DataFileRecords, EachKindHasItsBytes) {
  for (const RecordCase& c : kCases) {
    gProduct = c.product;
    gNavEdition = c.navigation;
    gRecordLength = c.length;
    EXPECT_EQ(c.expected, c.build()) << c.what;
  }
}

}  // namespace
