// What the settings code needs of displays, map and instruments, until those
// are in the program: weak, so their real definitions take over.
#include "settings/settings_neighbours.h"

#define WEAK __attribute__((weak))

WEAK int gSamplesPerStation = 1;
WEAK int gCurve1PlotHeight = 100;
WEAK int gCurve2PlotHeight = 100;
WEAK int gMapWindowWidth = 400;
WEAK double gProfilePixelsPerUnit1 = 1.0;
WEAK double gProfilePixelsPerUnit2 = 1.0;
WEAK double gBarPixelsPerUnit1 = 1.0;
WEAK double gBarPixelsPerUnit2 = 1.0;
WEAK int gAxisTicksProfile1[16] = {};
WEAK int gAxisTicksProfile2[16] = {};
WEAK int gAxisTicksBar1[16] = {};
WEAK int gAxisTicksBar2[16] = {};
WEAK int gAxisSign[2] = {};
WEAK void ComputeAxisTicks(int*, int, double, double, double, int*) {}
WEAK int gCursorBandPixels = 0;
WEAK double gSwathEdge1 = 0.0;
WEAK double gSwathEdge2 = 0.0;
WEAK double gSwathEdge1M = 0.0;
WEAK double gSwathEdge2M = 0.0;
WEAK void SetCursorSize() {}
WEAK void SetTrackSwathWidths() {}
WEAK double gCalibOffsets[24] = {};
WEAK double gRI384CarrierOffsets[8] = {};
WEAK int gRunningMeanLength = 1;
WEAK int gRI384CalibLevel = 0;
WEAK void ComputeReadingsPerRecord() {}
WEAK double ConvertFilterFactor(double value, int) { return value; }
