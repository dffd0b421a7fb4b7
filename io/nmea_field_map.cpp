#include "nmea_field_map.h"

#include <cstring>

#include "settings/settings.h"

// Until a survey start selects a map, the default type's map ("GGA") is in
// force, so a walk never meets an empty map.
char gPositionSentenceName[4] = "GGA";
int gChecksumRequired = 1;
int gTimeFieldIndex = 2;
int gFieldCount = 7;
int gFieldType[NMEA_MAX_FIELD_PAIRS] = {FIELD_SATELLITES, FIELD_QUALITY, FIELD_NS,  FIELD_LATITUDE,
                                        FIELD_EW,         FIELD_LONGITUDE, FIELD_HDOP};
int gFieldNumber[NMEA_MAX_FIELD_PAIRS] = {8, 7, 4, 3, 6, 5, 9};

namespace {

struct FieldPair {
  int kind;
  int field;
};

struct FieldMapRow {
  const char* label;
  const char* sentence;
  int checksum;
  int timeField;
  int count;
  FieldPair pairs[NMEA_MAX_FIELD_PAIRS];
};

// The time field is the real time of day of each layout, so the speed can be
// computed: the proprietary "$P...,POS," and "$P...,GGK," forms carry their
// name in field 2 and the time after it; the LLK and LLQ sentences carry the
// time in field 2 and the date in field 3.
const FieldMapRow kFieldMaps[NMEA_TYPE_COUNT] = {
    {"GGA/GSA", "GGA", 1, 2, 6, {{0, 8}, {1, 7}, {2, 4}, {3, 3}, {4, 6}, {5, 5}}},
    {"GGA", "GGA", 1, 2, 7, {{0, 8}, {1, 7}, {2, 4}, {3, 3}, {4, 6}, {5, 5}, {7, 9}}},
    {"POS", "POS", 1, 5, 7, {{0, 4}, {1, 3}, {2, 7}, {3, 6}, {4, 9}, {5, 8}, {6, 15}}},
    {"LLK", "LLK", 1, 2, 5, {{0, 9}, {1, 8}, {8, 6}, {9, 4}, {10, 10}}},
    {"LLQ", "LLQ", 1, 2, 5, {{0, 9}, {1, 8}, {8, 6}, {9, 4}, {10, 10}}},
    {"GLL", "GLL", 1, 6, 4, {{2, 3}, {3, 2}, {4, 5}, {5, 4}}},
    {"GGK", "GGK", 1, 3, 7, {{0, 10}, {1, 9}, {2, 6}, {3, 5}, {4, 8}, {5, 7}, {6, 11}}},
    {"Pseudo GGA", "GGA", 0, 2, 2, {{8, 3}, {9, 5}}},
    {"Pseudo GLL", "GLL", 0, 6, 4, {{2, 3}, {3, 2}, {4, 5}, {5, 4}}},
};

const FieldMapRow kSLAMPseudoGGA = {
    "Pseudo GGA", "GGA", 1, 2, 6, {{8, 3}, {9, 5}, {12, 8}, {13, 9}, {14, 12}, {15, 14}}};

}  // namespace

const char* NMEATypeLabel(int nmeaType) {
  if (nmeaType < 0 || nmeaType >= NMEA_TYPE_COUNT) return "";
  return kFieldMaps[nmeaType].label;
}

void SelectGPSSentenceFieldsForType(int nmeaType, int slamPseudoGGA) {
  if (nmeaType < 0 || nmeaType >= NMEA_TYPE_COUNT) return;
  const FieldMapRow& row =
      (nmeaType == NMEA_PSEUDO_GGA && slamPseudoGGA == 1) ? kSLAMPseudoGGA : kFieldMaps[nmeaType];
  std::memcpy(gPositionSentenceName, row.sentence, sizeof gPositionSentenceName);
  gChecksumRequired = row.checksum;
  gTimeFieldIndex = row.timeField;
  gFieldCount = row.count;
  for (int i = 0; i < NMEA_MAX_FIELD_PAIRS; ++i) {
    gFieldType[i] = i < row.count ? row.pairs[i].kind : FIELD_UNUSED;
    gFieldNumber[i] = i < row.count ? row.pairs[i].field : 0;
  }
}

void SelectGPSSentenceFields() { SelectGPSSentenceFieldsForType(gNMEAType, gSLAMPseudoGGA); }
