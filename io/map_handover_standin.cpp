// Stand-in for the map view until it exists: the globals the GPS handler
// shares with it, and painters that only remember the last position handed
// over, so the hand-over can be followed in tests.
#include "map_handover_standin.h"

HWND gMapWnd = nullptr;
int gTrackRecording = 0;
int gMapReviewMode = 0;
int gCollectColors = 0;
int gCollectRow = 0;
int gReadingsSinceFix = 0;
int gReadingColors[2][MAP_READINGS_PER_FIX];
int gColourCollectStarted = 0;
int gSwathRow = 0;
int gSwathRowsWithData = 0;
int gSwathLastIndex = 0;
int gSwathActive = 0;
MapPoint gMapOrigin;
MapExtent gDataExtent;
int gPositionCapacity = 7200;

int gStandInPaintCalls = 0;
MapPoint gStandInLastPainted;
double gStandInLastDistance = 0.0;

static void RememberPainted(double northing, double easting, double distance) {
  ++gStandInPaintCalls;
  gStandInLastPainted.northing = northing;
  gStandInLastPainted.easting = easting;
  gStandInLastDistance = distance;
}

void PaintTrackSwath(HWND, int, double northing, double easting, double distance) {
  RememberPainted(northing, easting, distance);
}

void PaintThreeTrackSwaths(HWND, int, double northing, double easting, double distance) {
  RememberPainted(northing, easting, distance);
}
