// The header blocks: the head that opens a file or a continuation of it, and
// the tail that opens each survey line.
#include <cctype>
#include <cmath>
#include <cstring>

#include "common/product.h"
#include "instruments/ra31/ri38_vi2.h"
#include "instruments/ri61/ri61.h"
#include "instruments/shared/calibration_block.h"
#include "io/gps_fix_projection.h"
#include "io/gps_sentence_routing.h"
#include "common/app_globals.h"
#include "datafile/datafile.h"
#include "datafile/datafile_clock.h"
#include "datafile/product_tables.h"
#include "datafile/record_builders.h"
#include "datafile/record_format.h"
#include "settings/settings.h"
#include "settings/settings_neighbours.h"
#include "settings/version_table.h"

// Picks the nine-character product tag, whose first letter becomes the kind byte of the tag line
// and whose other eight characters fill columns 1 to 8. The RI61-RE2, and the RI61-DI2 in the
// navigation edition, choose by settings; every other product uses one of the two tables, indexed
// by ordinal.
static const char* TypeTag() {
  static const char* const kMapping[ORD_COUNT] = {"KVR601 AW", "", "KVRDI2  W", "KVR31   W", "KVR38   W",
                                                  "KVR343  W", "KVR38VI2W", "KVR384  W", "KVRCS21 W"};
  static const char* const kNavigation[ORD_COUNT] = {"ZAR601 AW", "", "", "ZAR31   W", "ZAR38   W",
                                                     "ZAR343  W", "ZAR382  W", "ZAR384  W", "ZOLCS21 W"};
  int ordinal = ProductOrdinal();
  if (ordinal == ORD_RI61RE2) {
    // For example a navigation edition with two sensors and a non-zero RI61 type gives "ZOLRE2N
    // W".
    bool two = gSensorCount != 0, standard = gRI61Type == 0;
    if (gNavEdition) {
      if (two) return standard ? "ZOLRE2  W" : "ZOLRE2N W";
      return standard ? "ZOLLX1  W" : "ZOLLX1N W";
    }
    if (two) return standard ? "KVRRE2  W" : "KVRRE2N W";
    return standard ? "KVRRE1  W" : "KVRRE1N W";
  }
  if (ordinal == ORD_RI61DI2 && gNavEdition) {
    // Types 0 and 2 share the plain tag; any other type takes the "H" variant.
    return gRI61Type == 0 || gRI61Type == 2 ? "ZOLDI2  W" : "ZOLDI2H W";
  }
  return gNavEdition ? kNavigation[ordinal] : kMapping[ordinal];
}

// Writes a value into a single column.
static void PutDigit(char* record, int col, int value) { PutInt(record, col, 1, "%1ld", value); }

// A type of 0 is written as 2.
static int TypeDigit() { return gRI38VI2Type != 0 ? gRI38VI2Type : 2; }

// Builds the tag line: the tag, the version digits in columns 9 to 11, "GPS" or "GRD" in 12 to 14
// and the map units in 15, then columns that depend on the product.
static void BuildTagLine(char* record, int mode) {
  StartRecord(record, TypeTag()[0]);
  PutText(record, 1, 8, TypeTag() + 1);
  // Mode 1 lowercases the kind letter in the mapping edition only, so "KVR38" starts with 'k';
  // navigation tags keep their capital.
  if (mode == 1 && !gNavEdition) record[0] = static_cast<char>(tolower(static_cast<unsigned char>(record[0])));
  PutText(record, 9, 3, GetVersionRecord(gProduct, gNavEdition)->digits);
  PutText(record, 12, 3, gGPSEnabled == 1 ? "GPS" : "GRD");
  PutDigit(record, 15, gMapUnits);
  switch (ProductOrdinal()) {
    case ORD_MG601:
      PutDigit(record, 17, gSurveyMode);
      PutDigit(record, 19, gSensorCount);
      PutDigit(record, 20, gSoftMarkerKey);
      PutDigit(record, 21, gInstrumentEnabled);
      break;
    case ORD_RI61RE2:
    case ORD_RI61DI2:
      PutDigit(record, 16, gSensorSize);
      PutDigit(record, 17, gSurveyMode);
      PutDigit(record, 18, gRI61Type);
      PutDigit(record, 21, gInstrumentEnabled);
      if (ProductOrdinal() == ORD_RI61RE2) {
        PutDigit(record, 19, gSoftMarkerKey);
        PutDigit(record, 22, gSensorCount);
      }
      break;
    case ORD_RA31:
    case ORD_RI38:
    case ORD_DI34:
    case ORD_RI38VI2:
      PutDigit(record, 16, gDipoleMode);
      PutDigit(record, 17, gSurveyMode);
      PutDigit(record, 18, gComponent);
      PutDigit(record, 19, ProductOrdinal() == ORD_DI34      ? gDI34Reference
                           : ProductOrdinal() == ORD_RI38VI2 ? TypeDigit()
                                                             : gRA31Type);
      // The two-column instrument flag is left out in the navigation edition except on the
      // RI38-VI2.
      if (!gNavEdition || ProductOrdinal() == ORD_RI38VI2) PutInt(record, 20, 2, "%2ld", gInstrumentEnabled);
      break;
    default:  // RI38-4, CS-21
      PutDigit(record, 16, gDipoleMode);
      PutDigit(record, 17, gSurveyMode);
      PutDigit(record, 18, gComponent);
      PutDigit(record, 19, TypeDigit());
      PutDigit(record, 20, gInphaseUnits);
      PutDigit(record, 21, gSoftMarkerKey);
      PutDigit(record, 22, gInversionPanel);
      PutDigit(record, 23, gRunningMeanIndex);
      PutInt(record, 24, 2, "%2ld", gInstrumentEnabled);
      // The column just before the record's last byte carries a fixed '1'.
      record[RecordLength() - 2] = '1';
      break;
  }
}

// The first ten characters of the title go into the 'H' line; the next ten,
// if any, wait for the 'L' line.
static void SplitTitle() {
  // Fills gLongTitleFlag and gLongTitleRest, which BuildHeaderTailLines reads later, so it must
  // run before the tail is built. A 14-character title sets the flag and keeps 4 characters; a
  // 25-character one keeps only characters 11 to 20.
  size_t length = strnlen(gDataFileTitle, sizeof gDataFileTitle);
  gLongTitleFlag = length > 10 ? 1 : 0;
  gLongTitleRest[0] = '\0';
  if (gLongTitleFlag) {
    size_t rest = length - 10 < 10 ? length - 10 : 10;
    memcpy(gLongTitleRest, gDataFileTitle + 10, rest);
    gLongTitleRest[rest] = '\0';
  }
}

// Column 11 holds one spacing value chosen by product and survey mode: sensor separation for the
// MG601, wheel increment in mode 1, manual increment for the RI61 in mode 2, readings per station
// as an integer for other products in mode 2, otherwise the reading interval.
static void BuildTitleLine(char* record) {
  StartRecord(record, 'H');
  PutText(record, 1, 10, gDataFileTitle);
  int ordinal = ProductOrdinal();
  if (ordinal == ORD_MG601) {
    PutReal(record, 11, 5, 2, gSensorSeparation);
  } else if (gSurveyMode == 1) {
    PutReal(record, 11, 7, 3, gStationIncrementWheel);
  } else if (gSurveyMode == 2 && (ordinal == ORD_RI61DI2 || ordinal == ORD_RI61RE2)) {
    PutReal(record, 11, 7, 3, gStationIncrementManual);
  } else if (gSurveyMode == 2) {
    PutInt(record, 11, 7, "%7ld", gReadingsPerStation);
  } else {
    PutReal(record, 11, 7, 3, gReadingInterval);
  }
  // Columns 20 to 23 always hold zero.
  PutInt(record, 20, 4, "%4ld", 0);
}

static void BuildGpsLine(char* record) {
  StartRecord(record, 'G');
  PutReal(record, 1, 7, 3, gGPSOffsetX);
  PutReal(record, 8, 7, 3, gGPSOffsetY);
  if (ProductOrdinal() == ORD_RI61DI2) PutDigit(record, 15, gRI61Handshake);
  // Column 16 holds a fixed '7'.
  record[16] = '7';
  PutDigit(record, 17, gRTSUnits);
  PutDigit(record, 18, gSLAMPseudoGGA);
  PutDigit(record, 19, gNMEAType);
  PutDigit(record, 20, gGPSEnabled);
}

static void BuildOriginEastingLine(char* record) {
  StartRecord(record, 'G');
  // Both origin lines use the 'G' kind; only their place after the GPS line separates them.
  PutReal(record, 1, 14, 3, gFileOrigin.easting);
  PutInt(record, 16, 2, "%02ld", gUTMZoneInUse);
}

static void BuildOriginNorthingLine(char* record) {
  StartRecord(record, 'G');
  PutReal(record, 1, 14, 3, gFileOrigin.northing);
  if (ProductOrdinal() == ORD_RI61DI2) {
    PutDigit(record, 16, gTiltEnabled);
    PutDigit(record, 17, gAntennaRigidFix);
    // Centimetres, rounded: 0.29 m is 29, not the 28 that truncating 28.999... gives.
    double cm = std::isfinite(gGPSAntennaHeight) ? std::round(gGPSAntennaHeight * 100.0) : 0.0;
    // The centimetres are clamped to plus or minus one million before the cast to long, written
    // into three columns.
    PutInt(record, 18, 3, "%3ld", static_cast<long>(cm > 1e6 ? 1e6 : cm < -1e6 ? -1e6 : cm));
  }
}

static void BuildFilterLine(char* record, double factor) {
  StartRecord(record, 'I');
  PutReal(record, 1, 9, 2, factor);
  PutReal(record, 11, 9, 2, 0.0);
  // The second-last column is flagged '1' in every filter line.
  record[RecordLength() - 2] = '1';
}

// Builds the block that opens a file, in this order: tag, title, GPS line, the two origin lines
// (mapping edition only), four 'O' null lines for either RI61, and two 'I' filter lines for the
// RI61-RE2. That is at most eleven records; the return is their total length in bytes.
int BuildHeaderHead(char* out, int mode) {
  const int length = RecordLength();
  int used = 0;
  BuildTagLine(out + used, mode);
  used += length;
  SplitTitle();
  BuildTitleLine(out + used);
  used += length;
  BuildGpsLine(out + used);
  used += length;
  if (!gNavEdition) {
    BuildOriginEastingLine(out + used);
    used += length;
    BuildOriginNorthingLine(out + used);
    used += length;
  }
  int ordinal = ProductOrdinal();
  if (ordinal == ORD_RI61DI2 || ordinal == ORD_RI61RE2) {
    for (int channel = 0; channel < 4; ++channel) {
      StartRecord(out + used, 'O');
      PutReal(out + used, 1, 9, 2, gNullValues[channel]);
      used += length;
    }
  }
  if (ordinal == ORD_RI61RE2) {
    BuildFilterLine(out + used, gFilterFactorLeft);
    used += length;
    BuildFilterLine(out + used, gFilterFactorRight);
    used += length;
  }
  return used;
}

// Writes count records of the given kind, the first value at column 1, the second at column 11
// only when secondValues is set, and a '1' in the second-last column when flagColumn is set.
int BuildOffsetRecords(char* out, char kind, int count, int secondValues, int flagColumn, const double* first,
                       const double* second) {
  const int length = RecordLength();
  for (int i = 0; i < count; ++i) {
    char* record = out + i * length;
    StartRecord(record, kind);
    PutReal(record, 1, 9, 2, first[i]);
    if (secondValues) PutReal(record, 11, 9, 2, second[i]);
    if (flagColumn) record[length - 2] = '1';
  }
  return count * length;
}

// Builds the four lines that open each survey line: 'L' line name with the title's second part,
// 'B' start station, 'A' direction and station increment, and 'Z' date and time.
int BuildHeaderTailLines(char* out, const SYSTEMTIME& time) {
  const int length = RecordLength();
  char* record = out;
  StartRecord(record, 'L');
  PutWideText(record, 1, 12, gLineName);
  if (gLongTitleFlag) PutText(record, 13, 10, gLongTitleRest);

  record += length;
  StartRecord(record, 'B');
  PutReal(record, 1, 11, 2, gStartStation);

  record += length;
  StartRecord(record, 'A');
  static const char kDirections[] = "WSNE";
  // Indexes 0 to 3 map to W, S, N and E, so 2 gives 'N'; any value outside that range is written
  // as 'W'.
  record[1] = gLineDirection >= 0 && gLineDirection <= 3 ? kDirections[gLineDirection] : 'W';
  PutReal(record, 8, 11, 3, gStationIncrement);

  record += length;
  StartRecord(record, 'Z');
  // The date is written day, month, year zero-padded, so day 5 and month 3 give "05" and "03".
  PutInt(record, 1, 2, "%02ld", time.wDay);
  PutInt(record, 3, 2, "%02ld", time.wMonth);
  PutInt(record, 5, 4, "%04ld", time.wYear);
  PutClock(record, 10, time, false);
  return 4 * length;
}

// Writes the head block, then the RI38-VI2 offset records right after it.
void WriteDataFileHeader(int mode) {
  char block[HEADER_CAPACITY];
  DataFileWrite(block, BuildHeaderHead(block, mode));
  if (ProductOrdinal() == ORD_RI38VI2) WriteRI38VI2OffsetRecords();
}

void WriteRI61DI2OffsetRecords(double a0, double a1, double a2, double a3, double b0, double b1, double b2,
                               double b3) {
  const double first[4] = {a0, a1, a2, a3}, second[4] = {b0, b1, b2, b3};
  char block[4 * DATAFILE_MAX_RECORD];
  DataFileWrite(block, BuildOffsetRecords(block, 'O', 4, 1, 0, first, second));
}

void WriteRI61RE2OffsetRecords(int kind, int secondCoil, double a0, double a1, double a2, double a3, double b0,
                               double b1, double b2, double b3) {
  const double first[4] = {a0, a1, a2, a3}, second[4] = {b0, b1, b2, b3};
  char block[4 * DATAFILE_MAX_RECORD];
  // Kind 0 gives four flagged 'O' records, with the second values only when secondCoil is set; any
  // other kind gives two flagged 'I' records with both values.
  int n = kind == 0 ? BuildOffsetRecords(block, 'O', 4, secondCoil, 1, first, second)
                    : BuildOffsetRecords(block, 'I', 2, 1, 1, first, second);
  DataFileWrite(block, n);
}

// After the four line-opening records, writes each product's extra lines: current and previous
// nulls for the RI61-DI2, nulls and filter factors for the RI61-RE2, calibration lines for the
// RI38-4, and nothing for the rest.
void WriteDataFileHeaderTail() {
  char block[HEADER_CAPACITY];
  SYSTEMTIME now;
  DataFileLocalTime(&now);
  DataFileWrite(block, BuildHeaderTailLines(block, now));
  switch (ProductOrdinal()) {
    case ORD_RI61DI2:
      WriteRI61DI2OffsetRecords(gNullValues[0], gNullValues[1], gNullValues[2], gNullValues[3], gPrevNullValues[0],
                                gPrevNullValues[1], gPrevNullValues[2], gPrevNullValues[3]);
      break;
    case ORD_RI61RE2:
      // The term factors are recomputed from the term settings each time an RI61-RE2 line header
      // is written.
      gFilterTermFactorLeft = ConvertFilterFactor(gFilterTermLeft, 0);
      gFilterTermFactorRight = ConvertFilterFactor(gFilterTermRight, 0);
      WriteRI61RE2OffsetRecords(0, 1, gNullValues[0], gNullValues[1], gNullValues[2], gNullValues[3],
                                gPrevNullValues[0], gPrevNullValues[1], gPrevNullValues[2], gPrevNullValues[3]);
      // Only the left and right factors and their previous values are filled; the other four slots
      // are zero.
      WriteRI61RE2OffsetRecords(1, 1, gFilterFactorLeft, gFilterFactorRight, 0.0, 0.0, gFilterFactorLeftPrev,
                                gFilterFactorRightPrev, 0.0, 0.0);
      break;
    case ORD_RI384:
      WriteRI384CalibrationLines();
      break;
    default:
      break;
  }
}
