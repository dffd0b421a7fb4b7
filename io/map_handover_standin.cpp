// Stand-in for the map view until it exists: the globals the GPS handler
// shares with it, and painters that only remember the last position handed
// over, so the hand-over can be followed in tests. Weak, so the map view's
// own definitions win once it is linked.
#include "map_handover_standin.h"

__attribute__((weak)) HBRUSH gBrushButtonFace = nullptr;
__attribute__((weak)) HBRUSH gBrushRed = nullptr;
__attribute__((weak)) HBRUSH gBrushGreen = nullptr;
__attribute__((weak)) HBRUSH gBrushWhite = nullptr;
__attribute__((weak)) HPEN gPenGreen = nullptr;
__attribute__((weak)) HPEN gPenRedB = nullptr;
__attribute__((weak)) HPEN gPenWhite = nullptr;
__attribute__((weak)) HWND gMapWnd = nullptr;
__attribute__((weak)) int gTrackRecording = 0;
__attribute__((weak)) int gMapReviewMode = 0;
__attribute__((weak)) int gCollectColors = 0;
__attribute__((weak)) int gCollectRow = 0;
__attribute__((weak)) int gReadingsSinceFix = 0;
__attribute__((weak)) int gReadingColors[2][MAP_READINGS_PER_FIX];
__attribute__((weak)) int gColourCollectStarted = 0;
__attribute__((weak)) int gSwathRow = 0;
__attribute__((weak)) int gSwathRowsWithData = 0;
__attribute__((weak)) int gSwathLastIndex = 0;
__attribute__((weak)) int gSwathActive = 0;
__attribute__((weak)) MapPoint gMapOrigin;
__attribute__((weak)) MapExtent gDataExtent;
__attribute__((weak)) int gPositionCapacity = 7200;

int gStandInPaintCalls = 0;
MapPoint gStandInLastPainted;
double gStandInLastDistance = 0.0;

static void RememberPainted(double northing, double easting, double distance) {
  ++gStandInPaintCalls;
  gStandInLastPainted.northing = northing;
  gStandInLastPainted.easting = easting;
  gStandInLastDistance = distance;
}

__attribute__((weak)) void PaintTrackSwath(HWND, int, double northing, double easting, double distance) {
  RememberPainted(northing, easting, distance);
}

__attribute__((weak)) void PaintThreeTrackSwaths(HWND, int, double northing, double easting, double distance) {
  RememberPainted(northing, easting, distance);
}
