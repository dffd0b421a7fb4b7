// Decoding the ASCII records of the RA31-VE2, RI38 and DI34-3: 'T', a status
// byte that packs battery, marker, dipole, divisor or coil spacing and the
// range, then one or two five-character values.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ra31_family.h"
#include "instruments/ri61/ri61_externals.h"

int gLastDipole = 0;
int gRA31ValueSelect = 0;

// Reads the five bytes from `at`, NUL-ends them and converts them with atof, which stops at the
// first character that is not part of a number. The callers read at 2 (bytes 2 to 6) and at 7
// (bytes 7 to 11), so the record needs 12 readable bytes. Blanks read as 0.
double RA31FieldValue(const unsigned char* record, int at) {
  char field[6];
  std::memcpy(field, record + at, 5);
  field[5] = 0;
  double v = std::atof(field);
  return std::isfinite(v) ? v : 0.0;
}

namespace {

// Result of SplitStatus. Only the RA31 layout sets divisor above 1, and only RI38 decoding uses
// it. Spacing and slotBase are set by the DI34 layout alone. Remainder is what is left after the
// high bits are peeled off, bit 0 included.
struct StatusBits {
  char dipole;
  char marker;
  double divisor;  // RA31-VE2 and RI38
  double spacing;  // DI34-3
  int slotBase;    // DI34-3
  int remainder;
  int battery;
};

// Product 0 to 3 and product 5 take the RA31/RI38 layout; 4 and anything from 6 up take the DI34
// layout.
bool IsDI34Layout(int product) { return !(product < 4 || product == 5); }

// Peels bits from the top down. For example, s=181 with battery: battery 1 (odd), 181-128=53,
// below 64 gives 'N', 53 gives 'V' and leaves 21, 21 gives divisor 8 and leaves 5, so remainder 5.
StatusBits SplitStatus(unsigned s, int product, int withBattery) {
  StatusBits b{};
  // Bit 0 is read before any subtraction and also stays in the remainder.
  b.battery = withBattery && (s & 1) ? 1 : 0;
  // 128 itself keeps its high bit: it reads as marker, 'V', divisor 8, range 8.
  if (s > 128) s -= 128;
  if (s >= 64) {
    b.marker = 'M';
    s -= 64;
  } else {
    b.marker = 'N';
  }
  // In Manual mode the marker letter is always 'N', whatever the bit says.
  if (gSurveyMode == SURVEY_MANUAL) b.marker = 'N';
  b.divisor = 1.0;
  if (!IsDI34Layout(product)) {
    b.dipole = s >= 32 ? 'V' : 'H';
    if (s >= 32) s -= 32;
    if (s >= 16) {
      b.divisor = 8.0;
      s -= 16;
    }
    // In this layout bit 8 is dropped.
    if (s >= 8) s -= 8;
  } else {
    // Here the dipole sense is inverted: below 32 means 'V', slot base 0, otherwise 'H', slot base
    // 3. Spacing adds 0, 1 or 2 to the base. For example, s=40 gives 'H', then 8 takes the last
    // branch: spacing 20, slotBase 4.
    b.dipole = s < 32 ? 'V' : 'H';
    b.slotBase = s < 32 ? 0 : 3;
    if (s >= 32) s -= 32;
    // 24 is tested before 16 because both bits set means 40 m.
    if (s >= 24) {
      b.spacing = 40.0;
      b.slotBase += 2;
      s -= 24;
    } else if (s >= 16) {
      b.spacing = 10.0;
      s -= 16;
    } else {
      if (s >= 8) s -= 8;
      b.spacing = 20.0;
      b.slotBase += 1;
    }
  }
  b.remainder = static_cast<int>(s);
  return b;
}

// Remainder 0 or 6 gives range 1000, 4 gives 100, and any other value gives 10. With component 0
// both fields are stored, in slot 0 and 2 for V, 1 and 3 for H. Otherwise the second value comes
// from the first field, so only slot 2 or 3 is marked.
void DecodeRA31VE2(const unsigned char* record, const StatusBits& b, RA31Decoded* out, int valid[8],
                   double values[8]) {
  double factor;
  switch (b.remainder) {
    case 0: case 6: out->range = 1000; factor = -0.25; break;
    case 4: out->range = 100; factor = -0.025; break;
    default: out->range = 10; factor = -0.0025; break;
  }
  double x1 = RA31FieldValue(record, 2), x2 = RA31FieldValue(record, 7);
  double shortDivisor = gRA31Type == 1 ? 3.35 : 1.0;
  int vertical = b.dipole == 'V';
  if (gComponent == 0) {
    x1 *= factor;
    // Without the battery bit, the second field is scaled by -0.0025 over shortDivisor. For
    // example, type 1 and "00100" give 100 x -0.0025 / 3.35.
    x2 = b.battery ? x2 * factor : x2 * -0.0025 / shortDivisor;
    values[vertical ? 0 : 1] = x1;
    values[vertical ? 2 : 3] = x2;
    valid[vertical ? 0 : 1] = valid[vertical ? 2 : 3] = 1;
  } else {
    if (b.battery) {
      x1 *= factor;
      x2 *= factor;
    } else {
      x2 = x1 * factor * 0.25 / shortDivisor;
    }
    values[vertical ? 2 : 3] = x2;
    valid[vertical ? 2 : 3] = 1;
  }
  out->first = x1;
  out->second = x2;
  out->slot = vertical ? 0 : 1;
}

// Remainder bit 4 selects conductivity, and a remaining 3 selects range 1000. For example,
// remainder 7 with divisor 8 gives conductivity, range 1000 and factor -1/8, stored in slot 0 for
// V or 1 for H.
void DecodeRI38(const unsigned char* record, const StatusBits& b, RA31Decoded* out, int valid[8], double values[8]) {
  int r = b.remainder;
  bool conductivity = r >= 4;
  if (conductivity) r -= 4;
  double factor;
  if (r == 3) {
    out->range = 1000;
    factor = conductivity ? -1.0 : -0.0288;
  } else {
    out->range = 100;
    factor = conductivity ? -0.1 : -0.00288;
  }
  factor /= b.divisor;
  double value = RA31FieldValue(record, 2) * factor;
  out->first = out->second = value;
  out->slot = (conductivity ? 0 : 2) + (b.dipole == 'V' ? 0 : 1);
  values[out->slot] = value;
  valid[out->slot] = 1;
}

// The table is indexed by remainder. Remainders 6 and 7 fall back to entry 1 (1000, -0.25).
// out->slot is not written; the value goes to slotBase.
void DecodeDI34(const unsigned char* record, const StatusBits& b, RA31Decoded* out, int valid[8], double values[8]) {
  static const struct {
    int16_t range;
    double factor;
  } kRanges[6] = {{3, -0.00075}, {1000, -0.25}, {10, -0.0025}, {30, -0.0075}, {100, -0.025}, {300, -0.075}};
  int r = b.remainder >= 0 && b.remainder < 6 ? b.remainder : 1;
  out->range = kRanges[r].range;
  out->first = RA31FieldValue(record, 2) * kRanges[r].factor;
  out->second = b.spacing;
  values[b.slotBase] = out->first;
  valid[b.slotBase] = 1;
}

}  // namespace

void DecodeRA31FamilyBytes(const unsigned char* record, int length, int withBattery, RA31Decoded* out, int valid[8],
                           double values[8]) {
  for (int i = 0; i < 8; ++i) {
    valid[i] = 0;
    values[i] = 0.0;
  }
  // The record is padded to 13 bytes with blanks. A 7-byte RI38 record thus reads its missing
  // second field as blanks, which gives 0. Lengths over 12 are cut to 12.
  unsigned char padded[RA31_RECORD_BYTES + 1];
  std::memset(padded, ' ', sizeof padded);
  std::memcpy(padded, record, static_cast<size_t>(length < RA31_RECORD_BYTES ? length : RA31_RECORD_BYTES));
  StatusBits b = SplitStatus(padded[1], gProduct, withBattery);
  out->dipole = b.dipole;
  out->marker = b.marker;
  out->battery = b.battery;
  switch (gProduct) {
    case PRODUCT_RA31: DecodeRA31VE2(padded, b, out, valid, values); break;
    case PRODUCT_RI38: DecodeRI38(padded, b, out, valid, values); break;
    case PRODUCT_DI34: DecodeDI34(padded, b, out, valid, values); break;
    // For other products first, second, range and slot keep the caller's values.
    default: break;  // the status letters only
  }
}

void DecodeRA31FamilyReading(double* first, double* second, char* dipole, int16_t* range, char* marker,
                             int32_t* slot, int* battery) {
  RA31Decoded d;
  d.slot = *slot;
  // A gRecordBufLen outside 1 to 12 decodes as a full 12-byte record.
  int length = gRecordBufLen > 0 && gRecordBufLen <= RA31_RECORD_BYTES ? gRecordBufLen : RA31_RECORD_BYTES;
  DecodeRA31FamilyBytes(reinterpret_cast<const unsigned char*>(gRecordBuf), length, 1, &d, gChannelValid,
                        gChannelValues);
  *first = d.first;
  *second = d.second;
  *dipole = d.dipole;
  *range = d.range;
  *marker = d.marker;
  *slot = d.slot;  // the DI34-3 leaves it as it was
  *battery = d.battery;
}

void DecodeRA31FamilyRecord(const char* record, int valid[RA31_FAMILY_CHANNELS], double values[RA31_FAMILY_CHANNELS],
                            double* first, double* second, char* dipoleLetter, int16_t* range, char* markerLetter,
                            int32_t* slot) {
  RA31Decoded d;
  d.slot = *slot;
  // Stored records ignore the battery bit, and the battery flag is not handed back.
  DecodeRA31FamilyBytes(reinterpret_cast<const unsigned char*>(record), RA31_RECORD_BYTES, 0, &d, valid, values);
  *first = d.first;
  *second = d.second;
  *dipoleLetter = d.dipole;
  *range = d.range;
  *markerLetter = d.marker;
  *slot = d.slot;
}
