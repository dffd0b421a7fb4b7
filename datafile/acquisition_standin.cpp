// Weak stand-ins for acquisition_globals_standin.h; the GPS and instrument
// code replace them when linked.
#include "datafile/acquisition_globals_standin.h"

__attribute__((weak)) int gRI61Handshake = -1;
__attribute__((weak)) double gPrevNullValues[4] = {0.0, 0.0, 0.0, 0.0};
__attribute__((weak)) double gFilterFactorLeftPrev = 0.0;
__attribute__((weak)) double gFilterFactorRightPrev = 0.0;
__attribute__((weak)) double gFilterTermFactorLeft = 0.0;
__attribute__((weak)) double gFilterTermFactorRight = 0.0;
__attribute__((weak)) DWORD gSentenceCounter = 0;
__attribute__((weak)) int gUTMZoneInUse = -9;
__attribute__((weak)) FileOriginRecord gFileOrigin = {0.0, 0.0};

__attribute__((weak)) double ConvertFilterFactor(double value, int direction) {
  if (direction == 0) return value <= 3.1 ? 108.0 * value + 18.0 : 128.0 * value - 44.0;
  return value <= 352.8 ? (value - 18.0) / 108.0 : (value + 44.0) / 128.0;
}
__attribute__((weak)) void WriteRI38VI2OffsetRecords() {}
__attribute__((weak)) void WriteRI384CalibrationLines() {}
