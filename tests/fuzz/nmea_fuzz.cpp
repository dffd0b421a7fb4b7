// NMEA from the GPS port: bytes assembled into sentences, judged by their
// checksum, routed and recorded as the reader does, then every position and
// GSA sentence read through the field map of each NMEA type, as the handlers
// do, up to the UTM projection, the track and the panel texts.
#include <cmath>
#include <cstring>

#include "datafile/datafile.h"
#include "datafile/record_builders.h"
#include "fuzz_support.h"
#include "io/gps_fix.h"
#include "io/gps_fix_projection.h"
#include "io/gps_sentence_assembly.h"
#include "io/gps_sentence_routing.h"
#include "io/nmea_field_map.h"
#include "settings/settings.h"

namespace {

void CheckRecords(const char* records, int length) {
  FUZZ_EXPECT(length > 0 && length <= SENTENCE_GROUP_CAPACITY && length % gRecordLength == 0);
  for (int at = gRecordLength - 1; at < length; at += gRecordLength) FUZZ_EXPECT(records[at] == '\n');
}

void ReadPosition(int nmeaType, int coordUnits) {
  GPSWalkUnits units{nmeaType, coordUnits, coordUnits % 3, coordUnits % 2};
  GPSFixWalk walk;
  WalkGPSFieldMap(gGPSSentence, &units, &walk);
  GPSStatusGreen(nmeaType, 1, 4, 3.0, coordUnits);
  if (!walk.valid) return;
  double northing = walk.gridNorthing, easting = walk.gridEasting;
  if (walk.geodetic) {
    FUZZ_EXPECT(std::fabs(walk.latitude) <= 90.0 && std::fabs(walk.longitude) <= 180.0);
    int zone = GPS_UTM_ZONE_AUTOMATIC;
    ProjectGeodeticFix(walk.latitude, walk.longitude, zone, &northing, &easting);
    char n[GPS_TEXT_SIZE], e[GPS_TEXT_SIZE], z[GPS_TEXT_SIZE];
    FormatUTMTexts(coordUnits % 3 + 1, northing, easting, zone, n, e, z, GPS_TEXT_SIZE);
  }
  GPSSpeedUpdate speed;
  AdvanceGPSTrack(gGPSSentence, gTimeFieldIndex, northing, easting, units.mapUnits, coordUnits, &speed);
  SpeedBarEmptyWidth(10.0, speed.shown, 20.0);
}

// One completed line, as each of the nine layouts would take it.
void TakeLine(const char* line, DWORD tick) {
  for (int nmeaType = 0; nmeaType < NMEA_TYPE_COUNT; ++nmeaType) {
    SelectGPSSentenceFieldsForType(nmeaType, static_cast<int>(tick / 1000 % 2));
    GPSRunState run{1, static_cast<int>(tick / 1000 % 3 == 0), 1, nmeaType};
    GPSLineActions actions;
    RouteGPSLine(line, tick, tick, &run, &actions);
    for (int i = 0; i < actions.writeCount; ++i) {
      char records[SENTENCE_GROUP_CAPACITY];
      const GPSRecordWrite& w = actions.writes[i];
      CheckRecords(records, BuildSentenceRecords(records, w.text, '@', '#', '!', w.flag, gSentenceCounter, w.tick));
    }
    int coordUnits = static_cast<int>(tick / 1000 % 4);
    if (actions.message == WM_GPS_POSITION) ReadPosition(nmeaType, coordUnits);
    if (actions.message == WM_GPS_GSA) {
      char text[GPS_TEXT_SIZE];
      TakeGSADilution(gGPSSentence, text, GPS_TEXT_SIZE);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gRecordLength = 27;
  ResetGPSTrack();
  GPSAssembly assembly;
  ResetSentenceAssembly(&assembly);
  DWORD tick = 0;
  for (size_t i = 0; i < size; ++i) {
    if (!FeedGPSByte(&assembly, data[i], tick)) continue;
    FUZZ_EXPECT(std::strlen(assembly.text) < GPS_SENTENCE_SIZE);
    tick += 1000;  // each position is due
    TakeLine(assembly.text, tick);
    ResetSentenceAssembly(&assembly);
  }
  return 0;
}
