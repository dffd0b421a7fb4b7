// Classing readings into the colour map's steps.
#include <gtest/gtest.h>

#include <cmath>

#include "map/map_services.h"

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

}  // namespace
