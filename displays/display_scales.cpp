// Display ranges turned into pixel factors and tick tables: the rule every
// live display follows, recomputed whenever the ranges or the layout change.
#include "app/app_globals.h"
#include "app/product.h"
#include "displays.h"
#include "settings/settings.h"

double gProfilePixelsPerUnit1 = 1.0;
double gProfilePixelsPerUnit2 = 1.0;
double gBarPixelsPerUnit1 = 1.0;
double gBarPixelsPerUnit2 = 1.0;
int gAxisTicksProfile1[AXIS_TICK_ENTRIES];
int gAxisTicksProfile2[AXIS_TICK_ENTRIES];
int gAxisTicksBar1[AXIS_TICK_ENTRIES];
int gAxisTicksBar2[AXIS_TICK_ENTRIES];
int gAxisTicksBarPanel[AXIS_TICK_ENTRIES];
int gAxisSign[2] = {1, 1};
int gBarIChannels[6];
int gBarQChannels[4];
int gBarCount = 4;

void ComputeBarTicks(int which) {
  if (which == 2)
    ComputeAxisTicks(gAxisTicksBarPanel, gBarHeight, gScaleMin2, gScaleMax2, gBarPixelsPerUnit2, &gAxisSign[0]);
  else
    ComputeAxisTicks(gAxisTicksBarPanel, gBarHeight, gScaleMin1, gScaleMax1, gBarPixelsPerUnit1, &gAxisSign[0]);
}

void RecomputeDisplayScales() {
  double span1 = gScaleMax1 - gScaleMin1;
  double span2 = gScaleMax2 - gScaleMin2;
  gProfilePixelsPerUnit1 = gCurve1PlotHeight / span1;
  gBarPixelsPerUnit1 = gBarHeight / span1;
  ComputeAxisTicks(gAxisTicksProfile1, gCurve1PlotHeight, gScaleMin1, gScaleMax1, gProfilePixelsPerUnit1,
                   &gAxisSign[0]);
  ComputeAxisTicks(gAxisTicksBar1, gBarHeight, gScaleMin1, gScaleMax1, gBarPixelsPerUnit1, &gAxisSign[0]);
  if (gProduct == PRODUCT_MG601 || gProduct == PRODUCT_RI61RE2) {
    gProfilePixelsPerUnit1 = gCurve2PlotHeight / span1;
    ComputeAxisTicks(gAxisTicksProfile1, gCurve2PlotHeight, gScaleMin1, gScaleMax1, gProfilePixelsPerUnit1,
                     &gAxisSign[0]);
    gScaleMin2 = gScaleMin1;
    gScaleMax2 = gScaleMax1;
    gAxisSign[1] = gAxisSign[0];
    gProfilePixelsPerUnit2 = gProfilePixelsPerUnit1;
    gBarPixelsPerUnit2 = gBarPixelsPerUnit1;
    ComputeAxisTicks(gAxisTicksBar2, gBarHeight, gScaleMin2, gScaleMax2, gBarPixelsPerUnit2, &gAxisSign[1]);
  }
  if (gProduct == PRODUCT_RI384 || gProduct == PRODUCT_CS21) {
    gProfilePixelsPerUnit1 = gCurve2PlotHeight / span1;
    ComputeAxisTicks(gAxisTicksProfile1, gCurve2PlotHeight, gScaleMin1, gScaleMax1, gProfilePixelsPerUnit1,
                     &gAxisSign[0]);
    ComputeAxisTicks(gAxisTicksBar2, gBarHeight, gScaleMin2, gScaleMax2, gBarPixelsPerUnit2, &gAxisSign[1]);
  }
  if (gProduct >= 0) {
    gProfilePixelsPerUnit2 = gCurve1PlotHeight / span2;
    gBarPixelsPerUnit2 = gBarHeight / span2;
    ComputeAxisTicks(gAxisTicksProfile2, gCurve2PlotHeight, gScaleMin2, gScaleMax2, gProfilePixelsPerUnit2,
                     &gAxisSign[1]);
    ComputeAxisTicks(gAxisTicksBar2, gBarHeight, gScaleMin2, gScaleMax2, gBarPixelsPerUnit2, &gAxisSign[1]);
  }
  ComputeBarTicks(0);
}
