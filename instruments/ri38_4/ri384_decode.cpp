// RI38-4 words and values: the decoding of a frame or a reading record, and
// the re-encoding of a record's averages into the instrument's own words, so
// the data file keeps uncalibrated words beside the offsets in force.
#include <cmath>
#include <cstring>

#include "common/app_globals.h"
#include "instruments/shared/calibration_block.h"
#include "instruments/shared/channel_values.h"
#include "ri384.h"
#include "settings/settings.h"

double gRI384AuxOffset = -8.7;

namespace {

// In-phase factors of I1..I4 in ppt.
const double kInphaseFactor[4] = {0.00716, 0.0161, 0.0222, 0.0286};

// Byte places of the words, by channel.
const int kCPlace[4] = {10, 14, 6, 2};   // C1 C2 C3 C4
const int kIPlace[4] = {12, 16, 8, 4};   // I1 I2 I3 I4
const int kAPlace[2] = {18, 20};
const int kTPlace[2] = {22, 24};

// Offset elements of the calibration block and the carrier table, by channel.
const int kCOffset[4] = {8, 9, 11, 10};
const int kIOffset[4] = {0, 1, 3, 2};
const int kCCarrier[4] = {0, 2, 3, 1};
const int kICarrier[4] = {4, 6, 7, 5};

unsigned Word(const unsigned char* bytes, int place) { return (bytes[place] << 8) | bytes[place + 1]; }

double Raw(unsigned w) { return (static_cast<double>(w * 5) / 1024.0 - 160.0) * 8.0; }

// The nearest word, kept within what two bytes hold: an average outside the
// range is recorded at its end rather than wrapped to a far smaller value.
unsigned NearestWord(double v) {
  if (!(v > 0.0)) return 0;  // also what no number gives
  if (v >= 65535.0) return 65535;
  return static_cast<unsigned>(std::lround(v));
}

void PutWord(unsigned char* out, int place, unsigned w) {
  out[place] = static_cast<unsigned char>(w >> 8);
  out[place + 1] = static_cast<unsigned char>(w & 0xFF);
}

double InphaseDivisor(int channel, int inphaseUnits) { return inphaseUnits == 1 ? 8.0 : 8.0 * kInphaseFactor[channel]; }

}  // namespace

RI384Offsets LiveRI384Offsets() {
  RI384Offsets o;
  std::memcpy(o.calib, gCalibOffsets, sizeof o.calib);
  std::memcpy(o.carrier, gRI384CarrierOffsets, sizeof o.carrier);
  return o;
}

void DecodeRI384Words(const unsigned char* bytes, const RI384Offsets& offsets, int inphaseUnits,
                      RI384Values* out) {
  std::memset(out, 0, sizeof *out);
  for (int k = 0; k < 4; ++k) {
    out->c[k] = Raw(Word(bytes, kCPlace[k])) + offsets.calib[kCOffset[k]] - offsets.carrier[kCCarrier[k]];
    double r = Raw(Word(bytes, kIPlace[k]));
    if (inphaseUnits != 1) r *= kInphaseFactor[k];
    out->i[k] = r - offsets.calib[kIOffset[k]] - offsets.carrier[kICarrier[k]];
  }
  for (int k = 0; k < 2; ++k) {
    out->a[k] = Word(bytes, kAPlace[k]) * 0.66667 - 4.0 + gRI384AuxOffset;
    out->t[k] = (static_cast<double>(Word(bytes, kTPlace[k])) - 31.0) / 3.1 - 40.0;
  }
  out->orientation = 'V';
  out->dipole = bytes[1] == 2 || bytes[1] == 6 ? 'N' : 'M';
  out->mode = 0;
}

void RI384Slots(const RI384Values& v, double values[RI384_SLOTS], int valid[RI384_SLOTS]) {
  for (int s = 0; s < RI384_SLOTS; ++s) {
    values[s] = 0.0;
    valid[s] = 0;
  }
  for (int k = 0; k < 4; ++k) {
    values[4 * k] = v.c[k];
    values[4 * k + 2] = v.i[k];
    valid[4 * k] = valid[4 * k + 2] = 1;
  }
}

void DecodeRI384Frame(RI384Values* out) {
  DecodeRI384Words(reinterpret_cast<const unsigned char*>(gRecordBuf), LiveRI384Offsets(), gInphaseUnits, out);
  RI384Slots(*out, gChannelValues, gChannelValid);
}

void ParseRI384Record(const unsigned char* record, const RI384Offsets& offsets, int valid[RI384_SLOTS],
                      double values[RI384_SLOTS], RI384Values* out, double inversion[4], int* inversionStatus) {
  DecodeRI384Words(record, offsets, gInphaseUnits, out);
  RI384Slots(*out, values, valid);
  for (int k = 0; k < 4; ++k) inversion[k] = 0.0;
  *inversionStatus = 0;
  if (gInversionPanel < 1) return;
  inversion[0] = Word(record, 26) / 1000.0;
  for (int k = 1; k < 4; ++k) inversion[k] = Word(record, 26 + 2 * k) / 100.0;
  *inversionStatus = record[34];
}

void EncodeRI384Words(const RI384Values& v, const RI384Offsets& offsets, int inphaseUnits, unsigned char out[24]) {
  // out[0] is record byte 2.
  for (int k = 0; k < 4; ++k) {
    double c = ((v.c[k] + offsets.carrier[kCCarrier[k]] - offsets.calib[kCOffset[k]]) / 8.0 + 160.0) * 1024.0 / 5.0;
    PutWord(out, kCPlace[k] - 2, NearestWord(c));
    double i = ((v.i[k] + offsets.carrier[kICarrier[k]] + offsets.calib[kIOffset[k]]) / InphaseDivisor(k, inphaseUnits) +
                160.0) *
               1024.0 / 5.0;
    PutWord(out, kIPlace[k] - 2, NearestWord(i));
  }
  for (int k = 0; k < 2; ++k) {
    PutWord(out, kAPlace[k] - 2, NearestWord((v.a[k] - gRI384AuxOffset + 4.0) / 0.66667));
    PutWord(out, kTPlace[k] - 2, NearestWord((v.t[k] + 40.0) * 3.1 + 31.0));
  }
}
