// RI61-RE2 frame decoding: decade ranges, normalization against the
// transmitter reference, null values, and the rewrite of the frame that the
// reading record keeps. The stored decoders redo the same from a record.
#include "ri61.h"
#include "ri61_externals.h"
#include "ri61_re2.h"

int gRE2NormalizationOff = 0;

namespace {

const double kCountsToMillivolts = 20.0;
const double kTarget = 1585.6;
const double kHighReference = 2212.0;

// Channels 1-4 in millivolts before normalization: raw word x 20 / decade factor.
void ScaledChannels(const unsigned char* frame, double channels[4]) {
  double factors[4];
  RI61DI2DecadeFactors(frame[1], factors);
  for (int i = 0; i < 4; ++i) {
    int raw = static_cast<int16_t>(static_cast<uint16_t>((frame[2 + 2 * i] << 8) | frame[3 + 2 * i]));
    channels[i] = raw * kCountsToMillivolts / factors[i];
  }
}

// Reads the frame, rolls the ring with its reference word, normalizes and
// nulls the four channels, and rewrites bytes 10-13 for the record.
void DecodeLive(unsigned char* frame, double channels[4], double* reference, uint32_t* status, uint16_t* decade,
                uint32_t* letter) {
  double r = static_cast<int16_t>(static_cast<uint16_t>((frame[10] << 8) | frame[11]));
  *reference = r;
  *letter = frame[0];
  *decade = frame[1];
  *status = frame[12];
  ScaledChannels(frame, channels);
  double mean = AdvanceRI61NormalizationRing(r);
  gNormFactor = gRE2NormalizationOff == 1 ? 1.0 : RI61NormalizationFactor(RI61RE2NormalizationTarget(r), mean);
  for (int i = 0; i < 4; ++i) channels[i] = channels[i] * gNormFactor - gNullValues[i];
  StoreRI61RingMean(frame, mean);
  frame[13] = 0;
}

void DecodeStored(const unsigned char* record, double channels[4], const double offsets[4], uint32_t* letter) {
  *letter = record[0];
  ScaledChannels(record, channels);
  double stored = StoredRI61RingMean(record);
  double factor = gRE2NormalizationOff != 0 ? 1.0 : RI61NormalizationFactor(RI61RE2NormalizationTarget(stored), stored);
  for (int i = 0; i < 4; ++i) channels[i] = channels[i] * factor - offsets[i];
}

}  // namespace

// The live reading chooses the range by the reference word above 2212; the
// record keeps only the ring mean, which a replay tests by the same rule.
double RI61RE2NormalizationTarget(double reference) {
  return reference > kHighReference ? 2.0 * kTarget : kTarget;
}

void DecodeRI61RE2Reading(unsigned char* frame, double* early, double* late, double* reference, uint32_t* status,
                          uint16_t* decade, uint32_t* letter) {
  double channels[4];
  DecodeLive(frame, channels, reference, status, decade, letter);
  *early = channels[0];
  *late = channels[1];
}

void DecodeRI61RE2ReadingDual(unsigned char* frame, double* leftEarly, double* leftLate, double* rightEarly,
                              double* rightLate, double* reference, uint32_t* status, uint16_t* decade,
                              uint32_t* letter) {
  double channels[4];
  DecodeLive(frame, channels, reference, status, decade, letter);
  *leftEarly = channels[0];
  *leftLate = channels[1];
  *rightEarly = channels[2];
  *rightLate = channels[3];
}

void DecodeRI61RE2StoredRecord(const unsigned char* record, double* early, double* late, double offset1,
                               double offset2, uint32_t* letter) {
  const double offsets[4] = {offset1, offset2, 0.0, 0.0};
  double channels[4];
  DecodeStored(record, channels, offsets, letter);
  *early = channels[0];
  *late = channels[1];
}

void DecodeRI61RE2StoredRecordDual(const unsigned char* record, double channels[4], const double offsets[4],
                                   uint32_t* letter) {
  DecodeStored(record, channels, offsets, letter);
}
