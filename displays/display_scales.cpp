// Display ranges turned into pixel factors and tick tables: the rule every
// live display follows, recomputed whenever the ranges or the layout change.
#include <cmath>

#include "common/app_globals.h"
#include "common/product.h"
#include "displays.h"
#include "settings/settings.h"

// Pixels per display unit, 1.0 until RecomputeDisplayScales first runs; the "1" and "2" pairs
// follow range 1 (gScaleMin1/Max1) and range 2.
double gProfilePixelsPerUnit1 = 1.0;
double gProfilePixelsPerUnit2 = 1.0;
double gBarPixelsPerUnit1 = 1.0;
double gBarPixelsPerUnit2 = 1.0;
int gAxisTicksProfile1[AXIS_TICK_ENTRIES];
int gAxisTicksProfile2[AXIS_TICK_ENTRIES];
int gAxisTicksBar1[AXIS_TICK_ENTRIES];
int gAxisTicksBar2[AXIS_TICK_ENTRIES];
int gAxisTicksBarPanel[AXIS_TICK_ENTRIES];
// Written by ComputeAxisTicks: 0 when the zero line falls inside the panel, otherwise -1 or 1 for
// the edge the bars stand on. Index 0 follows range 1, index 1 range 2.
int gAxisSign[2] = {1, 1};
int gBarIChannels[6];
int gBarQChannels[4];
int gBarCount = 4;

// Example: extent 200, min -50, max 50 gives 2.0 pixels per unit. Equal min and max make the
// quotient infinite or NaN, and 0 is returned instead.
double DisplayPixelsPerUnit(int extent, double min, double max) {
  const double factor = extent / (max - min);
  return std::isfinite(factor) ? factor : 0.0;
}

// Rows count down from the top, so max lands on row 0: max 50, factor 2, value 0 gives row 100.
// NaN gives 0; the ±1e6 clamp keeps the cast inside int32_t, and the cast truncates toward zero.
int32_t DisplayRow(double value, double max, double factor) {
  const double y = (max - value) * factor;
  if (std::isnan(y)) return 0;
  if (y > 1.0e6) return 1000000;
  if (y < -1.0e6) return -1000000;
  return static_cast<int32_t>(y);
}

// Any value other than 2 selects range 1; both cases write gAxisSign[0].
void ComputeBarTicks(int which) {
  if (which == 2)
    ComputeAxisTicks(gAxisTicksBarPanel, gBarHeight, gScaleMin2, gScaleMax2, gBarPixelsPerUnit2, &gAxisSign[0]);
  else
    ComputeAxisTicks(gAxisTicksBarPanel, gBarHeight, gScaleMin1, gScaleMax1, gBarPixelsPerUnit1, &gAxisSign[0]);
}

namespace {

void ProfileTicks1(int extent, double min, double max, double factor) {
  ComputeAxisTicks(gAxisTicksProfile1, extent, min, max, factor, &gAxisSign[0]);
}

void BarTicks2() {
  ComputeAxisTicks(gAxisTicksBar2, gBarHeight, gScaleMin2, gScaleMax2, gBarPixelsPerUnit2, &gAxisSign[1]);
}

}  // namespace

void RecomputeDisplayScales() {
  gProfilePixelsPerUnit1 = DisplayPixelsPerUnit(gCurve1PlotHeight, gScaleMin1, gScaleMax1);
  gBarPixelsPerUnit1 = DisplayPixelsPerUnit(gBarHeight, gScaleMin1, gScaleMax1);
  ProfileTicks1(gCurve1PlotHeight, gScaleMin1, gScaleMax1, gProfilePixelsPerUnit1);
  ComputeAxisTicks(gAxisTicksBar1, gBarHeight, gScaleMin1, gScaleMax1, gBarPixelsPerUnit1, &gAxisSign[0]);
  if (gProduct == PRODUCT_MG601 || gProduct == PRODUCT_RI61RE2) {
    // Both sensors share range 1.
    gProfilePixelsPerUnit1 = DisplayPixelsPerUnit(gCurve2PlotHeight, gScaleMin1, gScaleMax1);
    ProfileTicks1(gCurve2PlotHeight, gScaleMin1, gScaleMax1, gProfilePixelsPerUnit1);
    // Range 2 is made equal to range 1, so the range-2 steps below rebuild range 1's scale.
    gScaleMin2 = gScaleMin1;
    gScaleMax2 = gScaleMax1;
    gAxisSign[1] = gAxisSign[0];
    gProfilePixelsPerUnit2 = gProfilePixelsPerUnit1;
    gBarPixelsPerUnit2 = gBarPixelsPerUnit1;
    BarTicks2();
  }
  if (gProduct == PRODUCT_RI384 || gProduct == PRODUCT_CS21) {
    gProfilePixelsPerUnit1 = DisplayPixelsPerUnit(gCurve2PlotHeight, gScaleMin1, gScaleMax1);
    ProfileTicks1(gCurve2PlotHeight, gScaleMin1, gScaleMax1, gProfilePixelsPerUnit1);
    BarTicks2();
  }
  // Runs after the product branches, so its range-2 factors and gAxisSign[1] replace theirs.
  if (gProduct >= 0) {
    gProfilePixelsPerUnit2 = DisplayPixelsPerUnit(gCurve1PlotHeight, gScaleMin2, gScaleMax2);
    gBarPixelsPerUnit2 = DisplayPixelsPerUnit(gBarHeight, gScaleMin2, gScaleMax2);
    ComputeAxisTicks(gAxisTicksProfile2, gCurve2PlotHeight, gScaleMin2, gScaleMax2, gProfilePixelsPerUnit2,
                     &gAxisSign[1]);
    BarTicks2();
    // The single profile plot that shows range 2 takes its grid from range
    // 2 too, as the display setup builds it; the bars keep range 1's sign.
    if (gProfileSecondComponent == 1 && gProduct != PRODUCT_RI384 && gProduct != PRODUCT_CS21) {
      // The local sign is discarded, so gAxisSign[0] keeps range 1's sign.
      int sign;
      ComputeAxisTicks(gAxisTicksProfile1, gCurve1PlotHeight, gScaleMin2, gScaleMax2, gProfilePixelsPerUnit2, &sign);
    }
  }
  // Runs last, so gAxisSign[0] ends as the sign of the bar panel's range-1 table at gBarHeight.
  ComputeBarTicks(0);
}
