// Simple stand-ins for what the settings loader uses of the displays, the
// map, the frame and the instrument code, so these tests link the settings
// library on its own. Each records that it ran.
#include "settings/frame_fonts.h"
#include "settings/settings_neighbours.h"
#include "settings_fixture.h"

int gTriggerMode = 0;
int gSamplesPerStation = 1;
int gCurve1PlotHeight = 200;
int gCurve2PlotHeight = 98;
int gBarHeight = 150;
int gMapWindowWidth = 500;
double gProfilePixelsPerUnit1 = 0.0;
double gProfilePixelsPerUnit2 = 0.0;
double gBarPixelsPerUnit1 = 0.0;
double gBarPixelsPerUnit2 = 0.0;
int gAxisTicksProfile1[16];
int gAxisTicksProfile2[16];
int gAxisTicksBar1[16];
int gAxisTicksBar2[16];
int gAxisSign[2] = {1, 1};
int gCursorBandPixels = 76;
double gSwathBar = 0.5;
double gSwathEdge1 = 0.0;
double gSwathEdge2 = 0.0;
double gSwathEdge1M = 0.0;
double gSwathEdge2M = 0.0;
double gCalibOffsets[24];
double gRI384CarrierOffsets[8];
int gRunningMeanLength = 10;
int gRI384CalibLevel = 0;

int gStandinAxisTickCalls = 0;
int gStandinReadingsPerRecordCalls = 0;
int gStandinCursorSizeCalls = 0;
int gStandinSwathWidthCalls = 0;

void ComputeAxisTicks(int* table, int extent, double min, double max, double factor, int* sign) {
  gStandinAxisTickCalls++;
  table[0] = extent;
  *sign = min >= 0.0 ? 1 : (max <= 0.0 ? -1 : 0);
}
void SetCursorSize() { gStandinCursorSizeCalls++; }
void SetTrackSwathWidths() { gStandinSwathWidthCalls++; }
void ComputeReadingsPerRecord() { gStandinReadingsPerRecordCalls++; }
double ConvertFilterFactor(double value, int toCoefficient) {
  if (!toCoefficient) return value <= 3.1 ? 108.0 * value + 18.0 : 128.0 * value - 44.0;
  return value <= 352.8 ? (value - 18.0) / 108.0 : (value + 44.0) / 128.0;
}

// The frame's fonts and screen shape.
HFONT gFont20Light = nullptr;
HFONT gFont16Regular = nullptr;
int gPortraitLayout = 0;
int gScreenHeight = 768;
