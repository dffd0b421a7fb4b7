// Per-product display defaults and the recomputation at a survey start.
#include <gtest/gtest.h>

#include "common/app_globals.h"
#include "common/product.h"
#include "datafile/datafile.h"
#include "displays/displays.h"
#include "settings/settings.h"

namespace {

void Layout() {
  gCurve1PlotHeight = 200;
  gCurve2PlotHeight = 98;
  gBarHeight = 150;
}

TEST(DisplayScales, ProductDefaults) {
  Layout();
  gProduct = PRODUCT_RI384;
  gNavEdition = 0;
  InitDisplayScales();
  EXPECT_EQ(gScaleMax1, 1000.0);
  EXPECT_EQ(gScaleMin2, -30.0);
  EXPECT_EQ(gRecordLength, 47);
  EXPECT_EQ(gRecordLastIndex, 46);
  EXPECT_EQ(gBarCount, 4);
  EXPECT_EQ(gBarQChannels[3], 14);
  // The factors are those of the common ranges: the product's own ranges
  // take effect at the next recomputation.
  EXPECT_DOUBLE_EQ(gProfilePixelsPerUnit1, 200 / 500.0);

  gProduct = PRODUCT_RA31;
  gNavEdition = 1;
  InitDisplayScales();
  EXPECT_EQ(gRecordLength, 24);
  EXPECT_EQ(gComponent, 0);

  gProduct = PRODUCT_RI61RE2;
  gNavEdition = 0;
  gSensorCount = 1;
  InitDisplayScales();
  EXPECT_EQ(gScaleMax1, 2000.0);
  EXPECT_DOUBLE_EQ(gProfilePixelsPerUnit1, 98 / 2000.0);  // the halved plot of two coils
  EXPECT_EQ(gBarCount, 3);
}

TEST(DisplayScales, SurveyStartRecomputesFromTheRangesInForce) {
  Layout();
  gProduct = PRODUCT_MG601;
  gScaleMin1 = -25.0;
  gScaleMax1 = 25.0;
  RecomputeDisplayScales();
  EXPECT_DOUBLE_EQ(gProfilePixelsPerUnit1, 98 / 50.0);
  EXPECT_EQ(gScaleMin2, -25.0);  // one range for both sensors
  EXPECT_EQ(gAxisSign[1], 0);
  EXPECT_EQ(gAxisTicksBarPanel[1], 75);  // the zero line of the bar panel
}

}  // namespace
