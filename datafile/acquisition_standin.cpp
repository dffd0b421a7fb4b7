// Weak stand-ins for acquisition_globals_standin.h; the GPS and instrument
// code replace them when linked.
#include "datafile/acquisition_globals_standin.h"

__attribute__((weak)) double gFilterTermFactorLeft = 0.0;
__attribute__((weak)) double gFilterTermFactorRight = 0.0;

__attribute__((weak)) void WriteRI38VI2OffsetRecords() {}

__attribute__((weak)) double ConvertFilterFactor(double value, int toCoefficient) {
  if (!toCoefficient) return value <= 3.1 ? 108.0 * value + 18.0 : 128.0 * value - 44.0;
  return value <= 352.8 ? (value - 18.0) / 108.0 : (value + 44.0) / 128.0;
}
