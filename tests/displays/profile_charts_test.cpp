// Strip charts: each reading moves the chart 2 pixels left and joins every
// line to its previous point; the newest column is 10 pixels from the right.
#include <array>
#include <vector>

#include "display_fixture.h"
#include "instruments/shared/channel_values.h"

namespace {

const int kWidth = 60, kHeight = 50;

class ProfileCharts : public ::testing::Test {
 protected:
  void SetUp() override {
    gProduct = PRODUCT_RI61DI2;  // one pen slot per channel
    MakeDisplayPens(1);
    gProfilePlotWidth = gCurveWindowWidth = kWidth;
    gCurveWindowHeight = gCurve1PlotHeight = kHeight;
    gScaleMin1 = 0.0;
    gScaleMax1 = 100.0;
    gProfilePixelsPerUnit1 = DisplayPixelsPerUnit(kHeight, 0.0, 100.0);
    ComputeAxisTicks(gAxisTicksProfile1, kHeight, 0.0, 100.0, gProfilePixelsPerUnit1, &gAxisSign[0]);
    for (int& f : gStripFirstPoint) f = 0;
  }
  const int x_ = kWidth - 10;
};

TEST_F(ProfileCharts, EachLineRunsThroughItsReadingsNewestAtTheRight) {
  MemCanvas canvas(kWidth, kHeight);
  std::vector<std::array<int, 4>> rows;
  for (int i = 0; i < 12; ++i) {
    rows.push_back({15 + i, 48 - i, i % 2 ? 3 : 8, -1000000});  // the last line far above the plot
    DrawProfileBitmap(canvas.dc, rows.back()[0], rows.back()[1], rows.back()[2], rows.back()[3]);
  }
  for (int age = 0; age < 12; ++age)
    for (int k = 0; k < 3; ++k) {
      const auto& r = rows[rows.size() - 1 - age];
      // The end point of the newest segment is left to the next reading.
      if (age == 0) continue;
      EXPECT_EQ(canvas.At(x_ - 2 * age, r[k]), gChannelColor[k]) << "line " << k << ", " << age << " back";
    }
  // Joined: no gap between two points two columns apart.
  const auto& last = rows.back();
  const auto& before = rows[rows.size() - 2];
  EXPECT_EQ(canvas.At(x_ - 1, (last[0] + before[0]) / 2), gChannelColor[0]);
  // Nothing right of the newest columns but the grid.
  for (int y = 0; y < kHeight; ++y) {
    const COLORREF p = canvas.At(x_ + 2, y);
    EXPECT_TRUE(p == RGB(255, 255, 255) || IsGrid(p)) << y;
  }
}

TEST_F(ProfileCharts, AFreshStartIsADotAndTheChartScrollsUnderTheGrid) {
  MemCanvas canvas(kWidth, kHeight);
  const int32_t rows[3] = {10, 25, 40};
  ScrollProfileChart(canvas.dc, rows);
  RECT ink = canvas.Ink();
  // Three dots in the newest column, and the grid stubs beside them.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(canvas.At(x_, rows[k]), gChannelColor[k]);
  EXPECT_GE(ink.left, x_ - 1);
  EXPECT_LE(ink.right, x_ + 1);
  ScrollProfileChart(canvas.dc, rows);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(canvas.At(x_ - 2, rows[k]), gChannelColor[k]);  // moved 2 to the left
    EXPECT_EQ(canvas.At(x_ - 1, rows[k]), gChannelColor[k]);  // and joined
  }
  // Grid rows in the new columns (the range is wholly positive: four ticks).
  EXPECT_TRUE(IsGrid(canvas.At(x_ - 1, gAxisTicksProfile1[2])));
}

TEST_F(ProfileCharts, RA31FamilyLinesSkipReadingsWithoutTheirChannel) {
  gProfileCurveCount = 2;
  gProfileSecondComponent = 0;
  MemCanvas canvas(kWidth, kHeight);
  const int32_t rows[2] = {10, 30};
  gChannelValid[0] = gChannelValid[1] = 1;
  ScrollRA31FamilyProfile(canvas.dc, rows);
  gChannelValid[1] = 0;  // a reading of the other dipole
  const int32_t next[2] = {20, 45};
  ScrollRA31FamilyProfile(canvas.dc, next);
  EXPECT_EQ(canvas.At(x_ - 1, 15), gChannelColor[0]);  // line 0 joined
  for (int y = 0; y < kHeight; ++y) EXPECT_NE(canvas.At(x_, y), gChannelColor[1]) << y;  // line 1 not drawn
  EXPECT_EQ(canvas.At(x_ - 2, 30), gChannelColor[1]);  // its old point moved on
}

TEST_F(ProfileCharts, GridLinesMarkTheZeroLineTwicePixelsThick) {
  gScaleMin1 = -50.0;
  gProfilePixelsPerUnit1 = DisplayPixelsPerUnit(kHeight, -50.0, 100.0);
  ComputeAxisTicks(gAxisTicksProfile1, kHeight, -50.0, 100.0, gProfilePixelsPerUnit1, &gAxisSign[0]);
  MemCanvas canvas(kWidth, kHeight);
  DrawCurveGridLines(canvas.dc, gScaleMin1, gScaleMax1);
  const int zero = gAxisTicksProfile1[1];
  EXPECT_TRUE(IsGrid(canvas.At(5, zero)));
  EXPECT_TRUE(IsGrid(canvas.At(5, zero - 1)));
  const int tick = gAxisTicksProfile1[2];
  EXPECT_TRUE(IsGrid(canvas.At(5, tick)));
  EXPECT_FALSE(IsGrid(canvas.At(5, tick - 1)));
}

}  // namespace
