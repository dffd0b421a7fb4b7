// The second half of a GPS fix: projection to map units, the map origin at
// the first fix, the walking speed, the colour row hand-over to the map and
// the count of stored positions.
#pragma once

#include "map_view_services.h"

extern int gUTMZoneInUse;
extern double gZoneFixLat;
extern double gZoneFixLon;
extern MapPoint gFileOrigin;
extern int gGPSFixReceived;
extern int gPositionCount;

enum { GPS_UTM_ZONE_AUTOMATIC = -9, GPS_TEXT_SIZE = 48 };

// Projects a geodetic fix in the run's zone. zone is the zone setting: -9
// (automatic) takes the fix's own zone, stores it back into zone and notes
// it with the fix in gUTMZoneInUse, gZoneFixLat and gZoneFixLon.
void ProjectGeodeticFix(double latitude, double longitude, int& zone, double* northing,
                        double* easting);

// Panel texts of a projected fix when coordinates are not shown geodetic
// (coordDisplayUnits 1 metres, 2 feet, 3 US survey feet).
void FormatUTMTexts(int coordDisplayUnits, double northing, double easting, int zone,
                    char* northingText, char* eastingText, char* zoneText, int textSize);

// Time of day in seconds from field timeField (hhmmss[.ss]); 0 when the field
// is missing or is not a time.
int GPSTimeOfDay(const char* sentence, int timeField, double* seconds);

// Speed of the latest fix, as the speed panel shows it.
struct GPSSpeedUpdate {
  int first;         // the first fix of the run: origin set, no speed
  double distance;   // map units from the previous fix (0.0 at the first)
  int speedShown;    // 0 when the interval was unknown or not positive
  double shown;      // speed in the chosen speed units
  char text[GPS_TEXT_SIZE];
};

// Start of a survey run: forget the previous fix. The zone taken at the
// first automatic fix stays for the program's session (the setting then
// holds it), so every file of the session is in one zone.
void ResetGPSTrack();

// Takes a valid fix at (northing, easting) in map units with the time of
// sentence's time field: sets the origin, extent and file origin at the first
// fix of the run; otherwise gives the distance and, when the interval is
// positive, the speed (mapUnits 0 metres, else feet; speedUnits 0 m/s,
// 1 ft/s, 2 km/h, 3 mph).
void AdvanceGPSTrack(const char* sentence, int timeField, double northing, double easting,
                     int mapUnits, int speedUnits, GPSSpeedUpdate* update);

// Width in pixels of the empty part of the speed bar, within [0, full bar].
int SpeedBarEmptyWidth(double scaleMax, double shown, double pixelsPerUnit);

// Closes the colour row of the readings collected since the previous fix
// (map showing a colour map, colorMapView > 0).
void HandOverColourRow(int logging, int instrumentEnabled);

// Counts a position while logging (record-all on, survey mode not Manual),
// formats the positions-stored text and returns 1 when the store is full.
int CountGPSPosition(int recordAll, int manualMode, char* text, int textSize);
