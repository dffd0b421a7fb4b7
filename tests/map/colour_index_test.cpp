// Classing readings into the colour map's steps.
#include <gtest/gtest.h>

#include <cmath>

#include "common/product.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

TEST(ReadingColorIndex, StepsOverTheScaleClampedAtBothEnds) {
  gLastColorIndex = 49;
  gColorStep = (500.0 - 0.0) / 50;  // a readings scale of 0..500
  struct Case {
    double value;
    int index;
  };
  const Case cases[] = {
      {0.0, 0},     {9.99, 0},    {10.0, 1},   {255.0, 25}, {499.9, 49},
      {500.0, 49},  // the maximum itself would be step 50
      {1.0e9, 49},  {-0.1, 0},    {-1.0e9, 0}, {NAN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadingColorIndex(c.value, 0.0), c.index) << c.value;
  gColorStep = 0.0;  // an empty scale never indexes past the palette
  EXPECT_EQ(ReadingColorIndex(5.0, 0.0), 49);
  EXPECT_EQ(ReadingColorIndex(0.0, 0.0), 0);
}

// The live map's colour step, as a survey start and the map dialogs set it:
// a fiftieth of the shown quantity's range. Range 1 (-100..400, 10 a step)
// colours the MG601's gradient and the conductivities: the CS-21's odd
// views, the RA31-VE2's and the RI38's view 1, the RI38-VI2's views 1 and 3.
// Range 2 (0..25, 0.5 a step) colours the in-phase views: the CS-21's even
// ones, view 2 of the RA31-VE2 and the RI38, views 2 and 4 of the RI38-VI2.
TEST(ColourStepForView, EachViewTakesTheStepOfItsQuantitysRange) {
  const int product = gProduct;
  gLastColorIndex = 49;
  gScaleMin1 = -100.0;
  gScaleMax1 = 400.0;
  gScaleMin2 = 0.0;
  gScaleMax2 = 25.0;
  struct Case {
    int product, view;
    double step;
  };
  const Case cases[] = {{PRODUCT_MG601, 1, 10.0},  {PRODUCT_CS21, 1, 10.0},    {PRODUCT_CS21, 2, 0.5},
                        {PRODUCT_CS21, 3, 10.0},   {PRODUCT_CS21, 7, 10.0},    {PRODUCT_CS21, 8, 0.5},
                        {PRODUCT_RA31, 1, 10.0},   {PRODUCT_RA31, 2, 0.5},     {PRODUCT_RI38, 1, 10.0},
                        {PRODUCT_RI38, 2, 0.5},    {PRODUCT_RI38VI2, 1, 10.0}, {PRODUCT_RI38VI2, 2, 0.5},
                        {PRODUCT_RI38VI2, 3, 10.0}, {PRODUCT_RI38VI2, 4, 0.5}};
  for (const Case& c : cases) {
    gProduct = c.product;
    EXPECT_DOUBLE_EQ(ColourStepForView(c.view), c.step) << "product " << c.product << " view " << c.view;
  }
  gProduct = product;
}

}  // namespace
