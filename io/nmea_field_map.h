// Which sentence carries the position and where its fields are, for each of
// the nine layouts the GPS setup offers (the NMEA type).
#pragma once

enum {
  NMEA_GGA_GSA = 0,
  NMEA_GGA = 1,
  NMEA_POS = 2,
  NMEA_LLK = 3,
  NMEA_LLQ = 4,
  NMEA_GLL = 5,
  NMEA_GGK = 6,
  NMEA_PSEUDO_GGA = 7,
  NMEA_PSEUDO_GLL = 8,
  NMEA_TYPE_COUNT = 9,
};

// Kinds of the (kind, field number) pairs of a map.
enum {
  FIELD_SATELLITES = 0,
  FIELD_QUALITY = 1,
  FIELD_NS = 2,
  FIELD_LATITUDE = 3,
  FIELD_EW = 4,
  FIELD_LONGITUDE = 5,
  FIELD_DOP = 6,
  FIELD_HDOP = 7,
  FIELD_NORTHING = 8,
  FIELD_EASTING = 9,
  FIELD_GRID_DOP = 10,
  FIELD_UNUSED = 11,
  FIELD_SLAM_CONFIDENCE = 12,
  FIELD_SLAM_VALUE3 = 13,
  FIELD_SLAM_VALUE2 = 14,
  FIELD_SLAM_VALUE1 = 15,
};

enum { NMEA_MAX_FIELD_PAIRS = 7 };

// The field map in force; written only by the selection below.
extern char gPositionSentenceName[4];
extern int gChecksumRequired;
extern int gTimeFieldIndex;
extern int gFieldCount;
extern int gFieldType[NMEA_MAX_FIELD_PAIRS];
extern int gFieldNumber[NMEA_MAX_FIELD_PAIRS];

// Label of an NMEA type as the GPS setup shows it ("GGA/GSA", "Pseudo GGA", ...).
const char* NMEATypeLabel(int nmeaType);

// Sets the field map for the NMEA type; slamPseudoGGA matters for type 7 only
// (a total station that sends SLAM values with a checksum). An unknown type
// leaves the map as it was.
void SelectGPSSentenceFieldsForType(int nmeaType, int slamPseudoGGA);

// The map of the NMEA type chosen in the GPS setup; run at each survey start
// before the GPS reader is resumed.
void SelectGPSSentenceFields();
