// Weak stand-ins for acquisition_globals_standin.h; the GPS and instrument
// code replace them when linked.
#include "datafile/acquisition_globals_standin.h"

__attribute__((weak)) int gRI61Handshake = -1;
__attribute__((weak)) double gPrevNullValues[4] = {0.0, 0.0, 0.0, 0.0};
__attribute__((weak)) double gFilterTermFactorLeft = 0.0;
__attribute__((weak)) double gFilterTermFactorRight = 0.0;
__attribute__((weak)) DWORD gSentenceCounter = 0;

__attribute__((weak)) void WriteRI38VI2OffsetRecords() {}
__attribute__((weak)) void WriteRI384CalibrationLines() {}
