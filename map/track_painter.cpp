// The track painters the GPS handler calls at each fix. Until the tiles are
// drawn, a fix only widens the data extent and readies the painter, which is
// what the fit-all key and the map-size checks read.
#include "map_services.h"

int gSensorTrackOn[3];
int gSwathRestart = 0;
double gStripOffset1 = 0.0;
double gStripOffset2 = 0.0;
double gStripOffset3 = 0.0;
int gSwathState = 0;
int gTrackHistoryCount = 0;
int gMapTrackState = 0;
int gTrackRecording = 0;
int gMapReviewMode = 0;
int gPainterReady = 0;
MapPoint gMapOrigin;
MapExtent gDataExtent;
int gPositionCapacity = 7200;
double gSwathBar = 0.5;
double gSwathEdge1 = 0.0;
double gSwathEdge2 = 0.0;
double gSwathEdge1M = 0.0;
double gSwathEdge2M = 0.0;
int gCursorBandPixels = 76;
int gCentreViewOnNextFix = 0;

namespace {

void WidenDataExtent(double northing, double easting) {
  if (northing > gDataExtent.maxY) gDataExtent.maxY = northing;
  if (northing < gDataExtent.minY) gDataExtent.minY = northing;
  if (easting > gDataExtent.maxX) gDataExtent.maxX = easting;
  if (easting < gDataExtent.minX) gDataExtent.minX = easting;
}

}  // namespace

void PaintTrackSwath(HWND, int, double northing, double easting, double) {
  WidenDataExtent(northing, easting);
  gPainterReady = 1;
}

void PaintThreeTrackSwaths(HWND, int, double northing, double easting, double) {
  WidenDataExtent(northing, easting);
  gPainterReady = 1;
  gSwathRestart = 0;
  for (int& on : gSensorTrackOn) on = 0;
}

void SetTrackSwathWidths() {}
void SetCursorSize() {}
