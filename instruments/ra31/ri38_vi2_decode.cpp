// Decoding the binary record of the RI38-VI2: 'T' or 't', a status byte
// (2 or 6 no marker; 4 and up the vertical dipole), four unsigned
// big-endian words for the two coil spacings and two words passed on raw.
#include "ra31_family.h"
#include "instruments/ri61/ri61_externals.h"
#include "instruments/shared/calibration_block.h"

namespace {

// Builds an unsigned big-endian 16-bit word from the bytes at and at+1; for example, 0x12 then
// 0x34 give 0x1234, which is 4660.
uint32_t WordAt(const unsigned char* record, int at) {
  return static_cast<uint32_t>(record[at]) << 8 | record[at + 1];
}

// O1..O6 as elements of the calibration block.
const int kOffsetElements[6] = {10, 8, 2, 0, 6, 4};
// These are indexes into the six offsets in O1..O6 order. Through kOffsetElements,
// offsets[O_COND_1M] is gCalibOffsets[10] and offsets[O_INPHASE_HALF_H] is gCalibOffsets[4].
enum { O_COND_1M, O_COND_HALF, O_INPHASE_1M_V, O_INPHASE_HALF_V, O_INPHASE_1M_H, O_INPHASE_HALF_H };

const double kInphase1m = 0.028819;
const double kInphaseHalf = 0.00720475;

}  // namespace

// Computes (word * 5 / 1024 - 160) * 8. Word 32768 gives 0, word 0 gives -1280, and word 65535
// gives about 1279.96.
double RI38VI2WordValue(uint32_t word) {
  double scaled = static_cast<double>(static_cast<int64_t>(word) * 5);
  return (scaled / 1024.0 - 160.0) * 8.0;
}

void RI38VI2OffsetsInForce(double offsets[6]) {
  for (int i = 0; i < 6; ++i) offsets[i] = gCalibOffsets[kOffsetElements[i]];
}

// Both arrays are cleared first, so anything not decoded here reads as invalid 0. That covers the
// other dipole's slots and, without the half metre, the 0.5 m slots. The slot is channel * 2 plus
// 0 for vertical or 1 for horizontal: 0/1 are C 1.0 m, 2/3 I 1.0 m, 4/5 C 0.5 m and 6/7 I 0.5 m.
void DecodeRI38VI2Bytes(const unsigned char* record, const double offsets[6], int withHalfMetre,
                        RI38VI2Decoded* out, int valid[8], double values[8]) {
  for (int i = 0; i < 8; ++i) {
    valid[i] = 0;
    values[i] = 0.0;
  }
  *out = RI38VI2Decoded{};
  unsigned status = record[1];
  // Only status 2 or 6 gives 'N'; any other status, including 0, gives 'M'.
  out->marker = status == 2 || status == 6 ? 'N' : 'M';
  out->wordE = WordAt(record, 10);
  out->wordF = WordAt(record, 12);
  double u[4];
  for (int i = 0; i < 4; ++i) {
    // The words sit at bytes 2, 4, 6 and 8. u[0] is the 0.5 m conductivity, u[1] the 0.5 m
    // in-phase, u[2] the 1.0 m conductivity and u[3] the 1.0 m in-phase.
    out->words[i] = WordAt(record, 2 + 2 * i);
    u[i] = RI38VI2WordValue(out->words[i]);
  }
  // Status 6 is both unmarked and vertical.
  bool vertical = status >= 4;
  out->dipole = vertical ? 'V' : 'H';
  out->dipoleIndex = vertical ? 0 : 1;
  int h = vertical ? 0 : 1;
  out->c1 = u[2] + offsets[O_COND_1M];
  // Conductivity adds its one offset. In-phase is scaled first, then has the offset of the dipole
  // in use subtracted.
  out->i1 = u[3] * kInphase1m - offsets[vertical ? O_INPHASE_1M_V : O_INPHASE_1M_H];
  values[0 + h] = out->c1;
  values[2 + h] = out->i1;
  valid[0 + h] = valid[2 + h] = 1;
  if (!withHalfMetre) return;
  out->c05 = u[0] + offsets[O_COND_HALF];
  out->i05 = u[1] * kInphaseHalf - offsets[vertical ? O_INPHASE_HALF_V : O_INPHASE_HALF_H];
  values[4 + h] = out->c05;
  values[6 + h] = out->i05;
  valid[4 + h] = valid[6 + h] = 1;
}

// Decodes the 0.5 m pair only when gRI38VI2Type is 0, and writes into the shared gChannelValid and
// gChannelValues.
void DecodeRI38VI2Reading(RI38VI2Decoded* out) {
  double offsets[6];
  RI38VI2OffsetsInForce(offsets);
  DecodeRI38VI2Bytes(reinterpret_cast<const unsigned char*>(gRecordBuf), offsets, gRI38VI2Type == 0, out,
                     gChannelValid, gChannelValues);
}

void DecodeRI38VI2Record(const char* record, const double offsets[6], int valid[RA31_FAMILY_CHANNELS],
                         double values[RA31_FAMILY_CHANNELS], double four[4], char* dipoleLetter, char* markerLetter) {
  RI38VI2Decoded d;
  // Always decodes both spacings. four receives C 1.0 m, I 1.0 m, C 0.5 m and I 0.5 m, in that
  // order.
  DecodeRI38VI2Bytes(reinterpret_cast<const unsigned char*>(record), offsets, 1, &d, valid, values);
  four[0] = d.c1;
  four[1] = d.i1;
  four[2] = d.c05;
  four[3] = d.i05;
  *dipoleLetter = d.dipole;
  *markerLetter = d.marker;
}
