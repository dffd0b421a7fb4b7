// The colour-map entry of an RI61-DI2 reading. The live handler and the map
// replay class every reading through this one function, from the bytes the
// reading record keeps and the null values as the file holds them, so a map
// rebuilt from the file shows the colours the live map showed.
#include <cstdlib>
#include <cstring>

#include "datafile/record_format.h"
#include "ri61.h"
#include "ri61_externals.h"

int RI61DI2StoredColorEntry(const unsigned char* stored, const double nulls[4]) {
  if (gColorMapView < 1 || gColorMapView > 4) return -1;
  double channels[4], compressed[4];
  uint32_t letter;
  DecodeRI61DI2StoredRecord(stored, channels, nulls, &letter);
  ApplyAmplitudeCompression(channels, compressed);
  return ReadingColorIndex(compressed[gColorMapView - 1], gScaleMin1);
}

double RI61RecordedNullValue(double value) {
  char field[16];
  std::memset(field, ' ', sizeof field);
  PutReal(field, 0, 9, 2, value);
  field[9] = '\0';
  return std::strtod(field, nullptr);
}
