// The normalization ring: a running mean of the transmitter reference word
// that every survey run fills before it measures.
#include "ri61.h"
#include "ri61_externals.h"

double gNormRing[100];
int gRI61NormSamples = 98;
int gNormRingIndex = 0;
double gNormRingSum = 0.0;
double gNormRingMean = 0.0;
double gNormFactor = 1.0;
int gNormRingFull = 0;

int AccumulateNormalizationSample() {
  int samples = gRI61NormSamples;
  if (samples < 1 || samples > 100) samples = 98;
  if (gNormRingIndex < 0 || gNormRingIndex >= samples) gNormRingIndex = 0;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(gRecordBuf);
  gNormRing[gNormRingIndex] = static_cast<int16_t>(static_cast<uint16_t>((b[10] << 8) | b[11]));
  ++gNormRingIndex;
  if (gNormRingIndex < samples) return gNormRingIndex * 100 / samples;
  gNormRingSum = 0.0;
  for (int i = 0; i < samples; ++i) gNormRingSum += gNormRing[i];
  gNormRingIndex = 0;
  gNormRingFull = 1;
  return 100;
}

void ClearRI61NormalizationRing() {
  gNormRingIndex = 0;
  gNormRingFull = 0;
}
