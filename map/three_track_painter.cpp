// The three-track painter of the DI34-3 in Manual mode: at each station the
// three coil spacings have their own sensor lines, at the strip offsets
// behind the antenna, drawn blue, red and dark green.
#include <cmath>

#include "common/app_globals.h"
#include "common/product.h"
#include "datafile/datafile.h"
#include "map_services.h"
#include "settings/settings.h"
#include "track_painter.h"

// Draws the three-coil tracks of the manual survey mode: at each fix, a sensor line is placed for
// each coil spacing at its strip offset behind the antenna, recorded, and drawn as a mark or as a
// colour swath. PaintThreeTrackSwaths runs for each fix and moves the view. It calls
// ThreeTrackStep inside a map drawing session only while logging, after movement, and with
// gSwathRestart set. ThreeTrackStep moves gSwathState from 0 (store the fix, write a '{' record)
// through 1 to 2 or 3. It clears gSensorTrackOn after each step, so a track draws again only when
// its flag is set anew.
int gSensorTrackOn[3];
int gSwathRestart = 0;
double gStripOffset1 = 5.0;
double gStripOffset2 = 10.0;
double gStripOffset3 = 10.0;

namespace {

// These are the track flags at the first fix; at the second fix they decide whether the first
// fix's lines are recorded as well.
int sPreviousFlags[3];
// This holds track 0's line from the last step, which is the trailing edge of the colour swath
// from the third fix on.
MapEdgePixels sPreviousTrack1 = {0, 0, 0, 0};

struct TrackLook {
  HPEN thin;
  HPEN wide;
  HBRUSH brush;
};

TrackLook LookOf(int track) {
  switch (track) {
    case 0: return {gPenBlue, gPenBlue2, gBrushBlue};
    case 1: return {gPenRedB, gPenRed2, gBrushRed};
    default: return {gPenDarkGreen, gPenDarkGreen2, gBrushDarkGreen};
  }
}

void MarkTrack(HDC dc, int track, const MapEdgePixels& line) {
  MarkThreeTrackLine(dc, track, line.x1, line.y1, line.x2, line.y2);
}

double StripOffset(int track) { return track == 0 ? gStripOffset1 : track == 1 ? gStripOffset2 : gStripOffset3; }

// The three lines at this fix and, for the straight placement, at the
// previous one; false when there is no direction yet.
bool PlaceLines(double x, double y, SensorLineEnds now[3], SensorLineEnds before[3]) {
  // With a positive offset sign, the lines follow the travelled path from the history; otherwise
  // they sit straight behind along the step. For example, fix (10, 0) after (0, 0) with offset 5
  // puts the line at (5, 0) and the earlier line at (-5, 0).
  if (gGPSOffsetYSign > 0) {
    AppendToTrackHistory(x, y, 0.0, 0.0);
    for (int k = 0; k < 3; ++k) {
      double cx, cy, ux, uy;
      if (!SensorOnTravelledPath(StripOffset(k), &cx, &cy, &ux, &uy)) return false;
      now[k] = SensorLineAt(cx, cy, ux, uy, 0.0);
      double back = gTrackHistoryCount > 1
                        ? gTrackHistoryDistance[gTrackHistoryCount - 1] - gTrackHistoryDistance[gTrackHistoryCount - 2]
                        : 0.0;
      before[k] = SensorLineAt(cx - back * ux, cy - back * uy, ux, uy, 0.0);
    }
    return true;
  }
  double dx = x - gPrevFixX, dy = y - gPrevFixY, d = std::hypot(dx, dy);
  // A repeated or non-finite fix places nothing, and the caller then keeps the earlier previous
  // fix.
  if (!(d > 0.0) || !std::isfinite(d)) return false;
  double ux = dx / d, uy = dy / d;
  for (int k = 0; k < 3; ++k) {
    double s = StripOffset(k);
    now[k] = SensorLineAt(x - s * ux, y - s * uy, ux, uy, 0.0);
    before[k] = SensorLineAt(gPrevFixX - s * ux, gPrevFixY - s * uy, ux, uy, 0.0);
  }
  return true;
}

void ThreeTrackStep(HDC dc, double x, double y) {
  if (gSwathState == 0) {
    if (gGPSOffsetYSign > 0) AppendToTrackHistory(x, y, 0.0, 0.0);
    for (int k = 0; k < 3; ++k) sPreviousFlags[k] = gSensorTrackOn[k];
    gPrevFixX = x;
    gPrevFixY = y;
    gSwathState = 1;
    WritePositionRecords('{', 0, 0.0, 0.0, 0.0, 0.0);
    return;
  }
  SensorLineEnds now[3], before[3];
  if (!PlaceLines(x, y, now, before)) return;
  bool second = gSwathState == 1;
  MapEdgePixels track1Before = second ? EdgePixelsOf(before[0]) : sPreviousTrack1;
  MapEdgePixels track1Now = EdgePixelsOf(now[0]);
  for (int k = 0; k < 3; ++k) {
    if (gSensorTrackOn[k] != 1) continue;
    // At the second fix the first lines are recorded and drawn as well, so
    // that a rebuild from the file shows what was drawn here.
    MapEdgePixels previous = {0, 0, 0, 0};
    if (second && sPreviousFlags[k] == 1) previous = RecordSensorLine(k + 1, before[k]);
    MapEdgePixels line = RecordSensorLine(k + 1, now[k]);
    // The colour swath always uses track 0's lines, whichever track k enabled it.
    if (gColorMapView > 0) {
      DrawColorSwath(dc, track1Now.x1, track1Now.y1, track1Now.x2, track1Now.y2, track1Before.x1, track1Before.y1,
                     track1Before.x2, track1Before.y2);
      continue;
    }
    if (second && sPreviousFlags[k] == 1) MarkTrack(dc, k, previous);
    MarkTrack(dc, k, line);
  }
  sPreviousTrack1 = track1Now;
  for (int& on : gSensorTrackOn) on = 0;
  gPrevFixX = x;
  gPrevFixY = y;
  gSwathState = second ? 2 : 3;
}

}  // namespace

void MarkThreeTrackLine(HDC dc, int track, int x1, int y1, int x2, int y2) {
  const TrackLook look = LookOf(track);
  // Position size 4 draws a thin line, size 5 a wide one, and any other size a dot.
  if (gPositionSize == 4)
    DrawSegmentAcrossTiles(dc, x1, y1, x2, y2, look.thin);
  else if (gPositionSize == 5)
    DrawSegmentAcrossTiles(dc, x1, y1, x2, y2, look.wide);
  else
    DrawTrackDot(dc, x1, y1, x2, y2, look.thin, look.brush);
}

void PaintThreeTrackSwaths(HWND, int loggingState, double northing, double easting, double distance) {
  bool first = gPainterReady == 0;
  MapPixelPoint fix;
  FollowFixWithView(northing, easting, &fix);
  if (first) {
    if (gMapVisible == 1) ShowViewWithCursor();
    gPainterReady = 1;
  } else {
    if (loggingState == LOG_LOGGING && distance > 0.0 && gSwathRestart == 1) {
      HDC dc = BeginMapDrawing();
      ThreeTrackStep(dc, easting, northing);
      EndMapDrawing(dc);
    }
    if (gMapVisible == 1) ShowViewWithCursor();
    CheckMapFull();
  }
  gLastFixPixel = fix;
  if (gProduct == PRODUCT_DI34 && gTriggerMode == SURVEY_MANUAL) gSwathRestart = 0;
}
