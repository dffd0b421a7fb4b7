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

// Takes the reference word as a signed big-endian 16-bit value from bytes 10 and 11 of gRecordBuf.
// Returns the percent filled, so with 98 samples the 49th call gives 49*100/98 = 50. The last
// sample sums the ring, sets gNormRingFull and returns 100.
int AccumulateNormalizationSample() {
  int samples = gRI61NormSamples;
  // A setting outside 1 to 100 falls back to 98, which keeps the index inside the 100-entry ring.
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

// The sum swaps the oldest sample for the new one rather than adding the ring again. It therefore
// depends on gNormRingSum from the full pass in AccumulateNormalizationSample.
double AdvanceRI61NormalizationRing(double reference) {
  int samples = gRI61NormSamples;
  if (samples < 1 || samples > 100) samples = 98;
  if (gNormRingIndex < 0 || gNormRingIndex >= samples) gNormRingIndex = 0;
  gNormRingSum += reference - gNormRing[gNormRingIndex];
  gNormRing[gNormRingIndex] = reference;
  if (++gNormRingIndex >= samples) gNormRingIndex = 0;
  gNormRingMean = gNormRingSum / samples;
  return gNormRingMean;
}

// The value is truncated toward zero: -12.345 stores whole -12 and hundredths -34, which reads
// back as -12.34. A non-finite or out-of-range mean is stored as 0.
void StoreRI61RingMean(unsigned char* record, double mean) {
  if (!(mean > -32768.0 && mean < 32768.0)) mean = 0.0;
  int whole = static_cast<int>(mean);
  int hundredths = static_cast<int>((mean - whole) * 100.0);
  record[10] = static_cast<unsigned char>((whole >> 8) & 0xFF);
  record[11] = static_cast<unsigned char>(whole & 0xFF);
  record[12] = static_cast<unsigned char>(static_cast<int8_t>(hundredths));
}

double StoredRI61RingMean(const unsigned char* record) {
  int whole = static_cast<int16_t>(static_cast<uint16_t>((record[10] << 8) | record[11]));
  return whole + static_cast<int8_t>(record[12]) / 100.0;
}

void ClearRI61NormalizationRing() {
  gNormRingIndex = 0;
  gNormRingFull = 0;
}
