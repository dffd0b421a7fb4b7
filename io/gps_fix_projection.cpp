/*
 * Turns geodetic fixes into UTM coordinates and panel texts, and tracks the run of fixes. The
 * first AdvanceGPSTrack after ResetGPSTrack sets the map and file origin and collapses the data
 * extent to that point. Each later call measures the distance from the previous fix and, when both
 * fixes carry a time of day, the speed. The previous fix and its time are kept between calls.
 */
#include "gps_fix_projection.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "delimited_field.h"
#include "length_units.h"
#include "utm.h"

int gUTMZoneInUse = GPS_UTM_ZONE_AUTOMATIC;
double gZoneFixLat = 0.0;
double gZoneFixLon = 0.0;
MapPoint gFileOrigin;
int gGPSFixReceived = 0;
int gPositionCount = 0;

namespace {

// The previous fix of the run, in map units, and its time of day.
MapPoint gPreviousFix;
double gPreviousFixTime = 0.0;
int gPreviousFixTimeKnown = 0;

constexpr double kMetresPerSecondPerMph = 1609.344 / 3600.0;

}  // namespace

void ProjectGeodeticFix(double latitude, double longitude, int& zone, double* northing,
                        double* easting) {
  // In automatic mode the zone the conversion leaves in zone is recorded, with the fix that chose
  // it.
  if (zone == GPS_UTM_ZONE_AUTOMATIC) {
    ConvertLatLongToUTM(latitude, longitude, zone, *northing, *easting, 0);
    gUTMZoneInUse = zone;
    gZoneFixLat = latitude;
    gZoneFixLon = longitude;
  } else {
    ConvertLatLongToUTM(latitude, longitude, zone, *northing, *easting, 1);
  }
}

void FormatUTMTexts(int coordDisplayUnits, double northing, double easting, int zone,
                    char* northingText, char* eastingText, char* zoneText, int textSize) {
  // Any coordDisplayUnits other than 2 or 3, including 0, shows metres, right-aligned in twelve
  // characters.
  const char* format = coordDisplayUnits == 2 ? "%12.2f ft" : coordDisplayUnits == 3 ? "%12.2f USft" : "%12.2f m";
  double metresPerUnit = coordDisplayUnits == 2 ? kMetresPerFoot
                         : coordDisplayUnits == 3 ? kMetresPerUSSurveyFoot
                                                  : 1.0;
  std::size_t size = static_cast<std::size_t>(textSize);
  std::snprintf(northingText, size, format, northing / metresPerUnit);
  std::snprintf(eastingText, size, format, easting / metresPerUnit);
  std::snprintf(zoneText, size, "%-2d", zone);
}

int GPSTimeOfDay(const char* sentence, int timeField, double* seconds) {
  char field[256];
  if (!GetDelimitedField(sentence, timeField, ',', field)) return 0;
  // A field shorter than five characters stops at its zero, which fails the digit test, so nothing
  // past the field is read.
  for (int i = 0; i < 5; ++i)
    if (field[i] < '0' || field[i] > '9') return 0;
  int hours = (field[0] - '0') * 10 + (field[1] - '0');
  int minutes = (field[2] - '0') * 10 + (field[3] - '0');
  char* end = nullptr;
  double wholeSeconds = std::strtod(field + 4, &end);
  // Written as !(x < 61.0) so that a NaN is refused too; 60 passes. Example: "123045.50" gives
  // 12*3600 + 30*60 + 45.5 = 45045.5 seconds.
  if (end == field + 4 || hours > 23 || minutes > 59 || !(wholeSeconds < 61.0)) return 0;
  *seconds = hours * 3600.0 + minutes * 60.0 + wholeSeconds;
  return 1;
}

void ResetGPSTrack() {
  gGPSFixReceived = 0;
  gPreviousFixTimeKnown = 0;
}

void AdvanceGPSTrack(const char* sentence, int timeField, double northing, double easting,
                     int mapUnits, int speedUnits, GPSSpeedUpdate* update) {
  std::memset(update, 0, sizeof *update);
  double time = 0.0;
  int timeKnown = GPSTimeOfDay(sentence, timeField, &time);
  // The first fix gives no distance and no speed.
  if (gGPSFixReceived == 0) {
    gMapOrigin = gFileOrigin = MapPoint{northing, easting};
    gDataExtent = MapExtent{northing, northing, easting, easting};
    gGPSFixReceived = 1;
    update->first = 1;
  } else {
    double dx = easting - gPreviousFix.easting;
    double dy = northing - gPreviousFix.northing;
    update->distance = std::sqrt(dx * dx + dy * dy);
    // Equal times (a receiver repeating its time), a midnight wrap or a
    // layout without a usable time leave the speed shown as it was.
    double interval = time - gPreviousFixTime;
    if (timeKnown && gPreviousFixTimeKnown && interval > 0.0) {
      // The distance is in map units and becomes metres per second first. Example: 10 m in 4 s
      // with speedUnits 2 is 2.5 / (1/3.6) = 9 km/h.
      double metresPerUnit = mapUnits == 1 ? kMetresPerFoot : mapUnits == 2 ? kMetresPerUSSurveyFoot : 1.0;
      double metresPerSecond = update->distance / interval * metresPerUnit;
      static const char* const kFormats[4] = {"%5.2f m/s", "%5.2f ft/s", "%5.2f km/h", "%5.2f mph"};
      static const double kMetresPerSecondPer[4] = {1.0, kMetresPerFoot, 1.0 / 3.6, kMetresPerSecondPerMph};
      // A speedUnits outside 0 to 3 falls back to m/s.
      int units = speedUnits >= 0 && speedUnits < 4 ? speedUnits : 0;
      update->shown = metresPerSecond / kMetresPerSecondPer[units];
      update->speedShown = 1;
      std::snprintf(update->text, sizeof update->text, kFormats[units], update->shown);
    }
  }
  // Kept even when the time is unknown, so the next interval is never measured across a fix
  // without a time.
  gPreviousFix = MapPoint{northing, easting};
  gPreviousFixTime = time;
  gPreviousFixTimeKnown = timeKnown;
}

// Pixel width of the bar's unfilled part. Example: scaleMax 10, shown 4 and 20 pixels per unit
// give full 200 and empty 120. The result is 0 for a scale that is not positive or is NaN, or when
// shown reaches the maximum. A negative shown is clamped to the full width.
int SpeedBarEmptyWidth(double scaleMax, double shown, double pixelsPerUnit) {
  double full = scaleMax * pixelsPerUnit;
  double empty = (scaleMax - shown) * pixelsPerUnit;
  if (!(full > 0.0)) return 0;
  if (!(empty > 0.0)) return 0;
  if (empty > full) empty = full;
  return static_cast<int>(empty);
}

void HandOverColourRow(int logging, int instrumentEnabled) {
  // Until logging first starts, a call only waits. The first call with logging turns collecting on
  // without swapping rows.
  if (gColourCollectStarted == 0) {
    if (logging) {
      gColourCollectStarted = 1;
      gCollectColors = 1;
    }
    return;
  }
  // Collecting is paused while the two rows swap, then resumed whether or not logging.
  // gSwathLastIndex becomes -1 when no readings came since the last fix.
  gCollectColors = 0;
  if (logging) {
    gSwathRowsWithData = 0;
    gSwathRow = gCollectRow;
    gCollectRow = 1 - gCollectRow;
    if (instrumentEnabled) {
      if (gReadingsSinceFix > 0) gSwathRowsWithData = 1;
      gSwathLastIndex = gReadingsSinceFix - 1;
      gReadingsSinceFix = 0;
    }
    gSwathActive = gSwathRowsWithData > 0 ? 1 : 0;
  }
  gCollectColors = 1;
}

int CountGPSPosition(int recordAll, int manualMode, char* text, int textSize) {
  // The text is rewritten every call. The result is 1 once the count reaches gPositionCapacity,
  // even when it did not advance.
  if (recordAll == 1 && !manualMode) ++gPositionCount;
  std::snprintf(text, static_cast<std::size_t>(textSize), "%5d", gPositionCount);
  return gPositionCount >= gPositionCapacity ? 1 : 0;
}
