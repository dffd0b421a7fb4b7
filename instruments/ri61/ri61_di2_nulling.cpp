// Nulling: averages readings taken with the coil away from any target into
// the null values subtracted from every later reading.
#include "ri61.h"
#include "ri61_di2_panel.h"
#include "ri61_externals.h"

double gPrevNullValues[4];
double gNullSumsDI2[4];
int gNullCount = 0;
int gNullSamplesDI2 = 50;



void AccumulateRI61DI2Nulling(const double channels[4]) {
  if (gNullCount == 0) {
    for (int i = 0; i < 4; ++i) {
      gPrevNullValues[i] = gNullValues[i];
      gNullValues[i] = 0.0;
      gNullSumsDI2[i] = 0.0;
    }
    gNullCount = 1;
    return;
  }
  for (int i = 0; i < 4; ++i) gNullSumsDI2[i] += channels[i];
  if (gNullCount < gNullSamplesDI2) {
    ++gNullCount;
    return;
  }
  for (int i = 0; i < 4; ++i) gNullValues[i] = gNullSumsDI2[i] / gNullSamplesDI2;
  gRI61Phase = RI61_PHASE_MEASURING;
  if (gLoggingState == LOG_STANDBY)
    WriteRI61DI2OffsetRecords(gNullValues[0], gNullValues[1], gNullValues[2], gNullValues[3], gPrevNullValues[0],
                              gPrevNullValues[1], gPrevNullValues[2], gPrevNullValues[3]);
  EnableRI61Controls();
}
