// RI61-RE2 nulling and the offset step of the filter calibration: averages
// readings taken with the coils away from any target into the null values
// that every later reading has subtracted.
#include "ri61.h"
#include "ri61_externals.h"
#include "ri61_re2.h"

double gFilterCalSavedNull[4];
double gNullSumsRE2[4];
int gNullSamplesRE2 = 100;
int gFilterCalSamples = 200;
double gFilterCalSums[4];
int gFilterCalLeftOk = 0;
int gFilterCalRightOk = 0;
int gRE2PromptOpen = 0;

int IsFilterFactorInRange(double factor) { return factor >= 125.0 && factor <= 1000.0; }

void AccumulateRI61RE2Nulling(double c1, double c2, double c3, double c4) {
  if (gNullCount == 0) {
    // The first reading only starts the averaging: the decoders subtract the
    // null values, so they are cleared before any reading is summed.
    for (int i = 0; i < 4; ++i) {
      if (gRI61Phase == RI61_PHASE_OFFSET) gFilterCalSavedNull[i] = gNullValues[i];
      if (gRI61Phase == RI61_PHASE_NULLING) gPrevNullValues[i] = gNullValues[i];
      gNullValues[i] = 0.0;
      gNullSumsRE2[i] = 0.0;
    }
    gNullCount = 1;
    return;
  }
  const double values[4] = {c1, c2, c3, c4};
  for (int i = 0; i < 4; ++i) gNullSumsRE2[i] += values[i];
  int samples = gNullSamplesRE2 > 0 ? gNullSamplesRE2 : 100;
  if (gNullCount != samples) {
    ++gNullCount;
    return;
  }
  ++gNullCount;
  for (int i = 0; i < 4; ++i) gNullValues[i] = gNullSumsRE2[i] / samples;
  if (gRI61Phase != RI61_PHASE_NULLING) return;  // the offset step's handler prompts next
  gRI61Phase = RI61_PHASE_MEASURING;
  if (gLoggingState == LOG_STANDBY)
    WriteRI61RE2OffsetRecords(0, 1, gNullValues[0], gNullValues[1], gNullValues[2], gNullValues[3],
                              gPrevNullValues[0], gPrevNullValues[1], gPrevNullValues[2], gPrevNullValues[3]);
}
