// RI61-RE2 reading records read back from the data file: the channels
// scaled by their decade factors and normalized with the reference mean the
// record kept, minus the caller's offsets.
#include <cstdint>

#include "ri61.h"
#include "ri61_externals.h"

// Nonzero skips normalization: StoredFactor then gives 1.0, and the channels are only
// decade-scaled and offset.
int gRE2NormalizationOff = 0;

namespace {

const double kRE2CountsToMillivolts = 20.0;
const double kRE2Target = 1585.6;
const double kRE2HighReference = 2212.0;

int Word(const unsigned char* p) { return static_cast<int16_t>(static_cast<uint16_t>((p[0] << 8) | p[1])); }

// The reference is the signed word at bytes 10 and 11 plus byte 12 read as signed hundredths. A
// zero reference gives 1.0 instead of a division by zero. From kRE2HighReference upwards the
// target doubles: reference 2500 gives 3171.2 / 2500 ≈ 1.268, and reference 1000 gives 1.5856.
double StoredFactor(const unsigned char* record) {
  const double reference = Word(record + 10) + static_cast<int8_t>(record[12]) / 100.0;
  if (reference == 0.0 || gRE2NormalizationOff != 0) return 1.0;
  const double target = reference >= kRE2HighReference ? 2.0 * kRE2Target : kRE2Target;
  return target / reference;
}

// Channel i is the signed big-endian word at bytes 2 + 2i, times 20, divided by its decade factor
// from status byte 1, times the factor, minus offsets[i]. count must not exceed 4.
void StoredChannels(const unsigned char* record, int count, const double* offsets, double* out) {
  double decades[4];
  RI61DI2DecadeFactors(record[1], decades);
  const double factor = StoredFactor(record);
  for (int i = 0; i < count; ++i)
    out[i] = Word(record + 2 + 2 * i) * kRE2CountsToMillivolts / decades[i] * factor - offsets[i];
}

}  // namespace

void DecodeRI61RE2StoredRecord(const unsigned char* record, double* early, double* late, double offset1,
                               double offset2, uint32_t* letter) {
  const double offsets[2] = {offset1, offset2};
  double channels[2];
  StoredChannels(record, 2, offsets, channels);
  *early = channels[0];
  *late = channels[1];
  *letter = record[0];
}

void DecodeRI61RE2StoredRecordDual(const unsigned char* record, double channels[4], const double offsets[4],
                                   uint32_t* letter) {
  StoredChannels(record, 4, offsets, channels);
  *letter = record[0];
}
