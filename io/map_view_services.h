// What the GPS position handler uses of the map view: the colour collection
// between two fixes, the track painters, the origin and extent of the map,
// and the position capacity of a data file.
#pragma once

#include <windows.h>

struct MapPoint {
  double northing;
  double easting;
};

struct MapExtent {
  double maxY;
  double minY;
  double maxX;
  double minX;
};

enum { MAP_READINGS_PER_FIX = 500 };

// Brushes and pens made at start-up and kept for the run.
extern HBRUSH gBrushButtonFace;
extern HBRUSH gBrushRed;
extern HBRUSH gBrushGreen;
extern HBRUSH gBrushWhite;
extern HPEN gPenGreen;
extern HPEN gPenRedB;
extern HPEN gPenWhite;

extern HWND gMapWnd;
extern int gTrackRecording;
extern int gMapReviewMode;
extern int gCollectColors;
extern int gCollectRow;
extern int gReadingsSinceFix;
extern int gReadingColors[2][MAP_READINGS_PER_FIX];
extern int gColourCollectStarted;
extern int gSwathRow;
extern int gSwathRowsWithData;
extern int gSwathLastIndex;
extern int gSwathActive;
extern MapPoint gMapOrigin;
extern MapExtent gDataExtent;
extern int gPositionCapacity;

// Paint the track (or colour swath) from the painter's previous position to
// this one, in map units; distance 0.0 at the first fix of a run.
void PaintTrackSwath(HWND mapWnd, int loggingState, double northing, double easting, double distance);
// The three-track form of the DI34-3 in Manual mode.
void PaintThreeTrackSwaths(HWND mapWnd, int loggingState, double northing, double easting,
                           double distance);
