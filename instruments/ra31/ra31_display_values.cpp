// Display forms of the RA31-family and RI38-VI2 values: the pixel rows of
// the profiles and bars, and the colour-map entries. The live handlers and
// the map replay class every reading through the same entry functions, from
// the bytes the reading record keeps, so a rebuilt map equals the live one.
#include "datafile/map_replay.h"
#include "ra31_family.h"
#include "instruments/ri61/ri61.h"
#include "instruments/ri61/ri61_externals.h"

namespace {

int32_t Row1(double value, double pixelsPerUnit) { return DisplayRow(value, gScaleMax1, pixelsPerUnit); }
int32_t Row2(double value, double pixelsPerUnit) { return DisplayRow(value, gScaleMax2, pixelsPerUnit); }

void MapDI34(int32_t profileRows[8], int32_t firstBarRows[4]) {
  for (int i = 0; i < 6; ++i) profileRows[i] = Row1(gChannelValues[i], gProfilePixelsPerUnit1);
  for (int k = 0; k < 6; ++k) {
    if (!gChannelValid[k]) continue;
    firstBarRows[0] = Row1(gChannelValues[k], gBarPixelsPerUnit1);
    gActiveDipole = k;
    return;
  }
}

void MapRI38VI2(int32_t profileRows[8], int32_t firstBarRows[4], int32_t secondBarRows[4]) {
  static const int kScale1Slots[4] = {0, 1, 4, 5};
  static const int kScale2Slots[4] = {2, 3, 6, 7};
  for (int i = 0; i < 4; ++i) {
    int a = kScale1Slots[i], b = kScale2Slots[i];
    profileRows[a] = Row1(gChannelValues[a], gProfilePixelsPerUnit1);
    profileRows[b] = Row2(gChannelValues[b], gProfilePixelsPerUnit2);
    firstBarRows[i] = Row1(gChannelValues[a], gBarPixelsPerUnit1);
    secondBarRows[i] = Row2(gChannelValues[b], gBarPixelsPerUnit2);
  }
}

}  // namespace

void MapRA31FamilyValuesToPixels(int32_t profileRows[8], int32_t firstBarRows[4], int32_t secondBarRows[4]) {
  if (gProduct >= 0 && gProduct <= 3) {
    for (int i = 0; i < 2; ++i) {
      profileRows[i] = Row1(gChannelValues[i], gProfilePixelsPerUnit1);
      profileRows[2 + i] = Row2(gChannelValues[2 + i], gProfilePixelsPerUnit2);
      firstBarRows[i] = Row1(gChannelValues[i], gBarPixelsPerUnit1);
      secondBarRows[i] = Row2(gChannelValues[2 + i], gBarPixelsPerUnit2);
    }
  } else if (gProduct == PRODUCT_DI34) {
    MapDI34(profileRows, firstBarRows);
  } else if (gProduct == PRODUCT_RI38VI2) {
    MapRI38VI2(profileRows, firstBarRows, secondBarRows);
  }
}

int RA31FamilyStoredColorEntry(const unsigned char* record) {
  int valid[8];
  double values[8];
  RA31Decoded d;
  DecodeRA31FamilyBytes(record, RA31_RECORD_BYTES, 0, &d, valid, values);
  switch (gColorMapView) {
    case 1: return ReadingColorIndex(d.first, gScaleMin1);
    case 2: return ReadingColorIndex(d.second, gScaleMin2);
    default: return 0;
  }
}

int RI38StoredColorEntry(const unsigned char* record) {
  int valid[8];
  double values[8];
  RA31Decoded d;
  DecodeRA31FamilyBytes(record, RI38_SHORT_RECORD, 0, &d, valid, values);
  // Another dipole or component than the one mapped shows white.
  if (d.slot != gRA31ValueSelect) return 50;
  return ReadingColorIndex(d.first, gScaleMin1);
}

int RI38VI2StoredColorEntry(const unsigned char* record, const double offsets[6]) {
  int valid[8];
  double values[8];
  RI38VI2Decoded d;
  DecodeRI38VI2Bytes(record, offsets, 1, &d, valid, values);
  switch (gColorMapView) {
    case 2: return ReadingColorIndex(d.i1, gScaleMin2);
    case 3: return ReadingColorIndex(d.c05, gScaleMin1);
    case 4: return ReadingColorIndex(d.i05, gScaleMin2);
    default: return ReadingColorIndex(d.c1, gScaleMin1);
  }
}
