// RI61-DI2 frame decoding: range codes, gains by letter, type and coil size,
// normalization against the transmitter reference, null values, and the
// rewrite of the record bytes that the data file keeps.
#include <cmath>

#include "ri61.h"
#include "ri61_externals.h"

namespace {

const double kCountsToMillivolts = 4.8333;

// Stream-mode reference words come scaled by the instrument's own gain.
const double kStreamDivisorStandard = 1.047;
const double kStreamDivisorHighPower = 1.152;

int Signed16(const unsigned char* p) {
  return static_cast<int16_t>(static_cast<uint16_t>((p[0] << 8) | p[1]));
}

bool IsHighPowerType(int type) { return type == 1 || type == 3; }

// High-power gains and the reference at which the instrument switches range.
void HighPowerGains(int coilSize, double reference, double gains[4], double* target, uint32_t* rangeFlag) {
  double threshold, highTarget, lowTarget;
  if (coilSize == 2) {
    gains[0] = 1.33;
    gains[1] = 1.33 * 1.53;
    gains[2] = 1.33 * 2.257;
    gains[3] = 1.33 * 1.885;
    threshold = 2600.0;
    highTarget = 3729.0;
    lowTarget = 1920.0;
  } else {
    gains[0] = 1.72;
    gains[1] = 2.54;
    gains[2] = 3.74;
    gains[3] = 6.07;
    if (coilSize == 1) {
      threshold = 1650.0;
      highTarget = 2230.0;
      lowTarget = 1123.0;
    } else {
      threshold = 1350.0;
      highTarget = 1840.0;
      lowTarget = 920.0;
    }
  }
  if (reference >= threshold) {
    *target = highTarget;
    *rangeFlag = 1;
  } else {
    *target = lowTarget;
    *rangeFlag = 2;
  }
}

void SetGains(double gains[4], double g1, double g2, double g3, double g4) {
  gains[0] = g1;
  gains[1] = g2;
  gains[2] = g3;
  gains[3] = g4;
}

// Factor, type overrides and null values, common to the live and stored paths.
void FinishChannels(double channels[4], const double gains[4], double factor, const double nulls[4]) {
  if (gRI61TypeNCC == 1) factor = 1.0;
  double typeGain[4] = {1.0, 1.0, 1.0, 1.0};
  if (gRI61Type == 4) {
    factor = 1.0;
    typeGain[0] = 1.0 / 2.37;
    typeGain[1] = 0.49789;
    typeGain[2] = 0.713080168;
  }
  for (int i = 0; i < 4; ++i) channels[i] = channels[i] * gains[i] * typeGain[i] * factor - nulls[i];
}

}  // namespace

void RI61DI2DecadeFactors(unsigned decade, double factors[4]) {
  // Two bits per channel, channel 1 in the top pair: 3 = x100, 1 = x10.
  int rest = static_cast<int>(decade & 0xFF);
  const int hundred[3] = {192, 48, 12};
  const int ten[3] = {64, 16, 4};
  for (int i = 0; i < 3; ++i) {
    if (rest >= hundred[i]) {
      factors[i] = 100.0;
      rest -= hundred[i];
    } else if (rest >= ten[i]) {
      factors[i] = 10.0;
      rest -= ten[i];
    } else {
      factors[i] = 1.0;
    }
  }
  factors[3] = rest == 3 ? 100.0 : rest == 1 ? 10.0 : 1.0;
}

void RI61DI2RawChannels(const unsigned char* record, double channels[4]) {
  double factors[4];
  RI61DI2DecadeFactors(record[1], factors);
  for (int i = 0; i < 4; ++i) channels[i] = Signed16(record + 2 + 2 * i) * kCountsToMillivolts / factors[i];
}

void RI61DI2Gains(unsigned letter, int type, int coilSize, double reference, double gains[4], double* target,
                  uint32_t* rangeFlag) {
  *rangeFlag = 0;
  switch (letter) {
    case 'D':
    case 'N': {
      double coil4 = 1.0;
      if (coilSize == 0) coil4 = IsHighPowerType(type) ? 1.114 * 1.112 : 1.114 / 1.112;
      if (IsHighPowerType(type)) {
        HighPowerGains(coilSize, reference, gains, target, rangeFlag);
      } else {
        SetGains(gains, 2.0, 2.0, 2.0, 4.0);
        *target = 3000.0;
      }
      gains[3] *= coil4;
      break;
    }
    case 'E':
    case 'P':
      SetGains(gains, 0.9025, 1.363, 2.026795, 3.018856);
      *target = 1800.0;
      break;
    case 'F':
    case 'Q':
    case 'J':
    case 'K':
    case 'j':
    case 'k':
      SetGains(gains, 0.9025, 1.363, 2.043, 12.152);
      *target = 1800.0;
      break;
    default:
      if (IsHighPowerType(type)) {
        HighPowerGains(coilSize, reference, gains, target, rangeFlag);
      } else {
        SetGains(gains, 2.0, 2.0, 2.0, 2.0);
        *target = 3000.0;
      }
      break;
  }
}

double RI61NormalizationFactor(double target, double mean) {
  // A powered-down transmitter sends a zero reference: no normalization
  // rather than infinite channels.
  if (mean == 0.0 || !std::isfinite(mean)) return 1.0;
  return target / mean;
}

void DecodeRI61DI2Record(unsigned char* record, double channels[4], double* reference, uint32_t* status,
                         uint16_t* decade, uint32_t* letter, uint32_t* rangeFlag) {
  double ref = Signed16(record + 10);
  if (gRI61Handshake == 0) {
    if (gRI61Type == 0) ref /= kStreamDivisorStandard;
    if (gRI61Type == 1) ref /= kStreamDivisorHighPower;
  }
  *reference = ref;
  *letter = record[0];
  *decade = record[1];
  *status = record[12];
  RI61DI2RawChannels(record, channels);

  double gains[4], target;
  RI61DI2Gains(record[0], gRI61Type, gSensorSize, ref, gains, &target, rangeFlag);

  AdvanceRI61NormalizationRing(ref);
  gNormFactor = RI61NormalizationFactor(target, gNormRingMean);

  FinishChannels(channels, gains, gNormFactor, gNullValues);

  // The record keeps the mean it was normalized with, so a replay can redo it.
  record[13] = record[10];
  record[14] = record[11];
  record[15] = record[12];
  StoreRI61RingMean(record, gNormRingMean);
  record[16] = 0;
}

void DecodeRI61DI2StoredRecord(const unsigned char* record, double channels[4], const double nulls[4],
                               uint32_t* letter) {
  double reference = StoredRI61RingMean(record);
  *letter = record[0];
  RI61DI2RawChannels(record, channels);
  double gains[4], target;
  uint32_t rangeFlag;
  RI61DI2Gains(record[0], gRI61Type, gSensorSize, reference, gains, &target, &rangeFlag);
  FinishChannels(channels, gains, RI61NormalizationFactor(target, reference), nulls);
}
