// The track painter the GPS handler calls at each fix: it keeps the view on
// the antenna, places the sensor line (ahead of the antenna by straight
// extrapolation, or behind it on the travelled path), records that line in
// the data file and paints the colour swath or the track marks from the
// previous line to it.
#include <cmath>

#include "common/app_globals.h"
#include "datafile/datafile.h"
#include "io/tilt_meter.h"
#include "map_internal.h"
#include "map_services.h"
#include "settings/settings.h"
#include "track_painter.h"

int gSwathState = 0;
int gTrackRecording = 0;
int gMapReviewMode = 0;
int gPositionCapacity = 7200;
double gPrevFixX = 0.0, gPrevFixY = 0.0;
double gPrevTiltX = 0.0, gPrevTiltY = 0.0;
MapEdgePixels gPrevSwathEdge = {0, 0, 0, 0};
int gGPSOffsetYSign = 0;

namespace {

// The line's marks in the plain view: a dot at its middle or a line across.
void MarkSensorLine(HDC dc, const MapEdgePixels& line) {
  if (gPositionSize >= 4)
    DrawTrackLine(dc, line.x1, line.y1, line.x2, line.y2);
  else
    DrawTrackSegment(dc, line.x1, line.y1, line.x2, line.y2);
}

void PaintSensorStep(HDC dc, const MapEdgePixels& now, const MapEdgePixels& before, bool markBefore) {
  if (gColorMapView > 0) {
    if (gSensorCount == 1)
      DrawTwoSensorColorSwath(dc, now.x1, now.y1, now.x2, now.y2, before.x1, before.y1, before.x2, before.y2);
    else
      DrawColorSwath(dc, now.x1, now.y1, now.x2, now.y2, before.x1, before.y1, before.x2, before.y2);
    return;
  }
  if (markBefore) MarkSensorLine(dc, before);
  MarkSensorLine(dc, now);
}

void StartTrack(double x, double y) {
  gPrevFixX = x;
  gPrevFixY = y;
  gPrevTiltX = gTiltOffsetX;
  gPrevTiltY = gTiltOffsetY;
  gSwathState = 1;
  WritePositionRecords('{', 0, 0.0, 0.0, 0.0, 0.0);
}

void EndStep(double x, double y, const MapEdgePixels& now) {
  gPrevFixX = x;
  gPrevFixY = y;
  gPrevTiltX = gTiltOffsetX;
  gPrevTiltY = gTiltOffsetY;
  gPrevSwathEdge = now;
}

// The sensor a fixed distance from the antenna along the step just made
// (ahead of it when the offset is negative).
void StraightStep(HDC dc, double x, double y) {
  if (gSwathState == 0) {
    StartTrack(x, y);
    return;
  }
  double dx = x - gPrevFixX, dy = y - gPrevFixY, d = std::hypot(dx, dy);
  // Back at the previous place: no direction to lay a line across.
  if (!(d > 0.0) || !std::isfinite(d)) return;
  double ux = dx / d, uy = dy / d;
  double along = gGPSOffsetY + gTiltOffsetY;
  SensorLineEnds now = SensorLineAt(x - along * ux, y - along * uy, ux, uy, gTiltOffsetX);
  if (gSwathState == 1) {
    double alongBefore = gGPSOffsetY + gPrevTiltY;
    SensorLineEnds before =
        SensorLineAt(gPrevFixX - alongBefore * ux, gPrevFixY - alongBefore * uy, ux, uy, gPrevTiltX);
    MapEdgePixels b = RecordSensorLine(1, before);
    MapEdgePixels c = RecordSensorLine(2, now);
    PaintSensorStep(dc, c, b, true);
    gSwathState = 2;
    EndStep(x, y, c);
    return;
  }
  MapEdgePixels c = RecordSensorLine(2, now);
  PaintSensorStep(dc, c, gPrevSwathEdge, false);
  gSwathState = 3;
  EndStep(x, y, c);
}

// The sensor behind the antenna, on the path the antenna travelled.
void TravelledPathStep(HDC dc, double x, double y) {
  if (gTrackHistoryCount == 0) {
    AppendToTrackHistory(x, y, gTiltOffsetX, gTiltOffsetY);
    StartTrack(x, y);
    return;
  }
  if (gTrackHistoryCount == 1) {
    if (!AppendToTrackHistory(x, y, gTiltOffsetX, gTiltOffsetY)) return;
    double sx, sy, ux, uy, bx, by;
    if (!SensorOnTravelledPath(gGPSOffsetY, &sx, &sy, &ux, &uy)) return;
    // The line at the first kept fix, as far behind it as the sensor is.
    double s = std::hypot(gTrackHistoryX[1] - gTrackHistoryX[0], gTrackHistoryY[1] - gTrackHistoryY[0]);
    bx = sx - s * ux;
    by = sy - s * uy;
    MapEdgePixels b = RecordSensorLine(1, SensorLineAt(bx, by, ux, uy, 0.0));
    MapEdgePixels c = RecordSensorLine(2, SensorLineAt(sx, sy, ux, uy, 0.0));
    PaintSensorStep(dc, c, b, true);
    gSwathState = 2;
    EndStep(x, y, c);
    return;
  }
  AppendToTrackHistory(x, y, gTiltOffsetX, gTiltOffsetY);
  double sx, sy, ux, uy;
  if (!SensorOnTravelledPath(gGPSOffsetY, &sx, &sy, &ux, &uy)) return;
  MapEdgePixels c = RecordSensorLine(2, SensorLineAt(sx, sy, ux, uy, 0.0));
  PaintSensorStep(dc, c, gPrevSwathEdge, false);
  gSwathState = 3;
  EndStep(x, y, c);
}

// A fix without movement paints nothing; the readings the hand-over moved
// to the finished row go back to the collecting one, so the next fix paints
// them (as a rebuild from the file, which holds no line for this fix, does).
void KeepReadingsForNextFix() {
  if (gColorMapView <= 0 || gSwathActive != 1) return;
  gCollectRow = gSwathRow == 1 ? 1 : 0;
  gReadingsSinceFix = gSwathLastIndex + 1;
  gSwathActive = 0;
}

}  // namespace

HDC BeginMapDrawing() {
  HDC screen = GetDC(gMapWnd);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(gMapWnd, screen);
  SaveDC(dc);
  ForgetMapTileSelection();
  ForgetMapPenSelection();
  return dc;
}

void EndMapDrawing(HDC dc) {
  if (!dc) return;
  // Back to the DC's own bitmap, so no tile stays selected anywhere.
  RestoreDC(dc, -1);
  DeleteDC(dc);
  ForgetMapTileSelection();
  ForgetMapPenSelection();
}

SensorLineEnds SensorLineAt(double cx, double cy, double ux, double uy, double cross) {
  double nx = -uy, ny = ux;  // left of the direction of travel
  double a = gSwathEdge1 + cross, b = gSwathEdge2 - cross;
  return {cx + a * nx, cy + a * ny, cx - b * nx, cy - b * ny};
}

MapEdgePixels EdgePixelsOf(const SensorLineEnds& line) {
  MapEdgePixels p;
  WorldToPixels(&p.x1, &p.y1, &p.x2, &p.y2, RecordedCoordinate(line.e1), RecordedCoordinate(line.n1),
                RecordedCoordinate(line.e2), RecordedCoordinate(line.n2));
  return p;
}

MapEdgePixels RecordSensorLine(int track, const SensorLineEnds& line) {
  WritePositionRecords('{', track, line.e1, line.n1, line.e2, line.n2);
  return EdgePixelsOf(line);
}

void StartTrackAtGo() {
  gSwathState = 0;
  gTrackHistoryCount = 0;
  for (int& on : gSensorTrackOn) on = 0;
}

void PaintTrackSwath(HWND, int loggingState, double northing, double easting, double distance) {
  bool first = gPainterReady == 0;
  MapPixelPoint fix;
  FollowFixWithView(northing, easting, &fix);
  if (first) {
    if (gMapVisible == 1) ShowViewWithCursor();
    gPainterReady = 1;
    gLastFixPixel = fix;
    return;
  }
  if (loggingState == LOG_LOGGING) {
    if (distance > 0.0) {
      HDC dc = BeginMapDrawing();
      if (gGPSOffsetYSign > 0)
        TravelledPathStep(dc, easting, northing);
      else
        StraightStep(dc, easting, northing);
      EndMapDrawing(dc);
    } else {
      KeepReadingsForNextFix();
    }
  }
  if (gMapVisible == 1) ShowViewWithCursor();
  CheckMapFull();
  gLastFixPixel = fix;
}
