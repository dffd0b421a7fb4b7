// The RI61-RE2 reading record and the colour-map entry of a reading. The
// live handler and the map replay class every reading through the same
// function, from the record bytes, so a map rebuilt from the file shows the
// colours the live map showed.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "ri61.h"
#include "ri61_externals.h"
#include "ri61_re2.h"

void BuildRI61RE2ReadingRecord(const unsigned char* frame, DWORD tick, int lastIndex, char* out) {
  std::memcpy(out, frame, RI61RE2_RECORD_BYTES);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%10" PRIu32, static_cast<uint32_t>(tick));
  std::memcpy(out + RI61RE2_RECORD_BYTES, digits, 10);
  out[lastIndex] = '\n';
}

unsigned RE2MarkedLetter(unsigned letter) {
  switch (letter) {
    case 'T': return 'M';
    case 'D': return 'N';
    case 'E': return 'P';
    case 'F': return 'Q';
    default: return letter;
  }
}

namespace {

// The colour index of one coil's value list {0, early, late, filtered}.
int CoilColorIndex(double early, double late, double coefficient) {
  const double values[4] = {0.0, early, late, early - coefficient * late};
  return ReadingColorIndex(values[gColorMapView], gScaleMin1);
}

}  // namespace

int RI61RE2StoredColorEntry(const unsigned char* record, const double nulls[4], double coefLeft, double coefRight) {
  // A view beyond the value list (a hand-edited setting) colours nothing.
  if (gColorMapView < 1 || gColorMapView > 3) return -1;
  double channels[4];
  uint32_t letter;
  DecodeRI61RE2StoredRecordDual(record, channels, nulls, &letter);
  int left = CoilColorIndex(channels[0], channels[1], coefLeft);
  if (gSensorCount == 0) return left;
  // Two coils share one entry, 64 x right + left: each index must stay below 64.
  int right = CoilColorIndex(channels[2], channels[3], coefRight);
  if (left > 63) left = 63;
  if (right > 63) right = 63;
  return PackTwoColorIndexes(right, left);
}
