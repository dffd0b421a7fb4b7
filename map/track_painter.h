// The track painter's state shared by its files: where the view is, where
// the last fix and sensor line were, and the history of kept fixes from
// which a sensor behind the antenna is placed on the travelled path.
#pragma once

#include <windows.h>

struct MapPixelPoint {
  int x;
  int y;
};
struct MapEdgePixels {
  int x1, y1, x2, y2;
};
// A sensor line in map units: the easting and northing of its edge-1 end and
// of its edge-2 end.
struct SensorLineEnds {
  double e1, n1, e2, n2;
};

enum { TRACK_HISTORY_SIZE = 200, TRACK_HISTORY_MAX = 40, TRACK_HISTORY_DROP = 11 };

extern MapPixelPoint gViewStartOffset;  // the last fix's place in the map window
extern MapPixelPoint gLastFixPixel;
extern double gPrevFixX, gPrevFixY;
extern double gPrevTiltX, gPrevTiltY;
extern MapEdgePixels gPrevSwathEdge;
extern double gTrackDistance;
extern double gTrackHistoryX[TRACK_HISTORY_SIZE];
extern double gTrackHistoryY[TRACK_HISTORY_SIZE];
extern double gTrackHistoryDistance[TRACK_HISTORY_SIZE];
extern double gTrackHistoryAlong[TRACK_HISTORY_SIZE];
extern double gTrackHistoryCross[TRACK_HISTORY_SIZE];
extern int gGPSOffsetYSign;

// The view for the first fix of a survey, or moved with this fix (centred
// when asked, else scrolled when the fix nears the window's edge). Fills the
// fix's map pixel.
void FollowFixWithView(double northing, double easting, MapPixelPoint* fix);
// The view's tiles and the cursor on the map window.
void ShowViewWithCursor();
// Raises the map-full flag once when the used tiles leave the growth range.
void CheckMapFull();

// The sensor line's ends from its centre (map units), the unit direction of
// travel and the cross offset added to edge 1 and taken from edge 2.
SensorLineEnds SensorLineAt(double cx, double cy, double ux, double uy, double cross);
// Edge pixels of a sensor line, from its coordinates as recorded.
MapEdgePixels EdgePixelsOf(const SensorLineEnds& line);
// Writes the line as track k's four records and gives its edge pixels.
MapEdgePixels RecordSensorLine(int track, const SensorLineEnds& line);

// Travelled-path placement: the fix joins the history; false while the
// history holds a single fix.
bool AppendToTrackHistory(double x, double y, double tiltX, double tiltY);
// The sensor centre and direction at `behind` map units behind the newest
// fix along the kept path; false when the path has no length there.
bool SensorOnTravelledPath(double behind, double* cx, double* cy, double* ux, double* uy);
