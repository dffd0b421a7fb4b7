// The display defaults each product starts with, set once when the frame is
// created; the settings file read afterwards replaces the stored ranges.
#include <algorithm>

#include "common/app_globals.h"
#include "common/product.h"
#include "displays.h"
#include "settings/settings.h"

// InitDisplayScales keeps gRecordLastIndex one below gRecordLength in every pair it sets: 24/23,
// 47/46 and 65/64.
extern int gRecordLength;
extern int gRecordLastIndex;

namespace {

// One product's bar layout. barCount becomes gBarCount, and only the first barIChannelCount and
// barQChannelCount entries of the two channel arrays are copied. split is read only for products
// with a negative code.
struct ProductDisplayRow {
  int product;
  int barCount;
  int barIChannels[6];
  int barIChannelCount;
  int barQChannels[4];
  int barQChannelCount;
  int split;
};

// A product missing from this table leaves every display global untouched, because
// InitDisplayScales returns when it finds no row. The row arrays of 6 and 4 entries match
// gBarIChannels and gBarQChannels.
const ProductDisplayRow kRows[] = {
    {PRODUCT_MG601, 1, {0}, 1, {1}, 1, 1},
    {PRODUCT_RI61RE2, 3, {0, 1, 2}, 3, {0, 1, 2}, 3, 1},
    {PRODUCT_RI61DI2, 4, {0}, 0, {0}, 0, 0},
    {PRODUCT_RA31, 2, {0, 1, 4, 5}, 4, {2, 3, 6, 7}, 4, 0},
    {PRODUCT_RI38, 2, {0, 1, 4, 5}, 4, {2, 3, 6, 7}, 4, 0},
    {PRODUCT_DI34, 1, {0, 1, 2, 3, 4, 5}, 6, {2, 3, 6, 7}, 4, 0},
    {PRODUCT_RI38VI2, 4, {0, 1, 4, 5}, 4, {2, 3, 6, 7}, 4, 0},
    {PRODUCT_RI384, 4, {0, 4, 8, 12}, 4, {2, 6, 10, 14}, 4, 0},
    {PRODUCT_CS21, 4, {0, 1, 2, 3}, 4, {0, 1, 2, 3}, 4, 0},
};

// Entries past a row's counts keep whatever the global arrays held before. A count of 0, as for
// PRODUCT_RI61DI2, copies no channels at all.
void ApplyRow(const ProductDisplayRow& row) {
  gBarCount = row.barCount;
  std::copy(row.barIChannels, row.barIChannels + row.barIChannelCount, gBarIChannels);
  std::copy(row.barQChannels, row.barQChannels + row.barQChannelCount, gBarQChannels);
}

// gScaleMin1 and gScaleMax1 must be set before this call. It derives the profile and bar factors
// for range 1 and fills both tick tables from them, and both tables write gAxisSign[0].
void Range1Scales(int profileExtent) {
  gProfilePixelsPerUnit1 = DisplayPixelsPerUnit(profileExtent, gScaleMin1, gScaleMax1);
  gBarPixelsPerUnit1 = DisplayPixelsPerUnit(gBarHeight, gScaleMin1, gScaleMax1);
  ComputeAxisTicks(gAxisTicksProfile1, profileExtent, gScaleMin1, gScaleMax1, gProfilePixelsPerUnit1,
                   &gAxisSign[0]);
  ComputeAxisTicks(gAxisTicksBar1, gBarHeight, gScaleMin1, gScaleMax1, gBarPixelsPerUnit1, &gAxisSign[0]);
}

void CommonDefaults() {
  gScaleMin1 = 0.0;
  gScaleMax1 = 500.0;
  gScaleMin2 = -25.0;
  gScaleMax2 = 25.0;
  Range1Scales(gCurve1PlotHeight);
  gProfilePixelsPerUnit2 = DisplayPixelsPerUnit(gCurve1PlotHeight, gScaleMin2, gScaleMax2);
  gBarPixelsPerUnit2 = DisplayPixelsPerUnit(gBarHeight, gScaleMin2, gScaleMax2);
  gProfileSecondComponent = 0;
  ComputeAxisTicks(gAxisTicksBar2, gBarHeight, gScaleMin2, gScaleMax2, gBarPixelsPerUnit2, &gAxisSign[1]);
}

}  // namespace

void InitDisplayScales() {
  if (gNavEdition && gProduct == PRODUCT_RA31) {
    gRecordLength = 24;
    gRecordLastIndex = 23;
  }
  const ProductDisplayRow* row = nullptr;
  for (const ProductDisplayRow& r : kRows)
    if (r.product == gProduct) row = &r;
  if (!row) return;

  // Products with a non-negative code take the defaults and then their row. Only products whose
  // code is negative and that have a row reach the code below this branch.
  if (gProduct >= 0) {
    CommonDefaults();
    ApplyRow(*row);
    // RI38 and DI34 start on component 2, and every other product starts on 0.
    gComponent = gProduct == PRODUCT_RI38 || gProduct == PRODUCT_DI34 ? 2 : 0;
    gDipoleMode = 0;
    switch (gProduct) {
      case PRODUCT_RI38VI2:
        // These overrides come after CommonDefaults, so the pixel factors and tick tables set
        // there still come from the 0..500 and -25..25 defaults.
        gScaleMin1 = 0.0, gScaleMax1 = 1000.0, gScaleMin2 = 0.0, gScaleMax2 = 1500.0;
        break;
      case PRODUCT_RI384:
      case PRODUCT_CS21:
        gScaleMin1 = 0.0, gScaleMax1 = 1000.0, gScaleMin2 = -30.0, gScaleMax2 = 30.0;
        // RI384 records 47 values and CS-21 records 65.
        gRecordLength = gProduct == PRODUCT_RI384 ? 47 : 65;
        gRecordLastIndex = gRecordLength - 1;
        break;
      default:
        break;
    }
    return;
  }

  // Range 2 is left untouched on this path, and range 1 gets 0..2000.
  gScaleMin1 = 0.0;
  gScaleMax1 = 2000.0;
  Range1Scales(gCurve1PlotHeight);
  ApplyRow(*row);
  // With split and one sensor, the second profile plot shows range 1 too. This call overwrites the
  // profile-1 factor and tick table with values for gCurve2PlotHeight, and bar table 2 then also
  // follows range 1.
  if (row->split && gSensorCount == 1) {
    Range1Scales(gCurve2PlotHeight);
    ComputeAxisTicks(gAxisTicksBar2, gBarHeight, gScaleMin1, gScaleMax1, gBarPixelsPerUnit1, &gAxisSign[0]);
  }
}
