// Weak stand-ins for what the settings loader uses of the displays, the map
// and the instrument code, so the logging screen's tests link while those
// are being built; their own definitions replace these.
#include "settings/settings_neighbours.h"

#define STANDIN __attribute__((weak))

STANDIN double gProfilePixelsPerUnit1 = 0.0;
STANDIN double gProfilePixelsPerUnit2 = 0.0;
STANDIN double gBarPixelsPerUnit1 = 0.0;
STANDIN double gBarPixelsPerUnit2 = 0.0;
STANDIN int gAxisTicksProfile1[16];
STANDIN int gAxisTicksProfile2[16];
STANDIN int gAxisTicksBar1[16];
STANDIN int gAxisTicksBar2[16];
STANDIN int gAxisSign[2];
STANDIN int gCursorBandPixels = 0;
STANDIN double gSwathEdge1 = 0.0;
STANDIN double gSwathEdge2 = 0.0;
STANDIN double gSwathEdge1M = 0.0;
STANDIN double gSwathEdge2M = 0.0;
STANDIN double gCalibOffsets[24];
STANDIN double gRI384CarrierOffsets[8];
STANDIN int gRunningMeanLength = 10;

STANDIN void ComputeAxisTicks(int* table, int, double, double, double, int* sign) {
  table[0] = 0;
  *sign = 1;
}
STANDIN void SetCursorSize() {}
STANDIN void SetTrackSwathWidths() {}
STANDIN void ComputeReadingsPerRecord() {}
STANDIN double ConvertFilterFactor(double value, int) { return value; }
