// Bar graphs: each reading brings every bar from its old to its new top; a
// repaint draws the bars as they were last shown.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "display_fixture.h"
#include "instruments/shared/channel_values.h"

namespace {

const int kHeight = 100;

class BarGraphs : public ::testing::Test {
 protected:
  void SetUp() override {
    gProduct = PRODUCT_RI61DI2;  // before the pens: the product chooses the channels' pen slots
    MakeDisplayPens(1);
    gBarHeight = gBarPlotHeight = kHeight;
    gBarPanelWidth = gProfileAreaWidth = 64;
    gBarWidth = gBarLevelStep = 8;
    gBarBaseY = 64;
    for (int i = 0; i < 4; ++i) gBarLeft[i] = 4 + 15 * i;
    gStripChartStarted = gBars1Drawn = gBars2Drawn = 0;
  }
  void Range1(double min, double max) {
    gScaleMin1 = min;
    gScaleMax1 = max;
    gBarPixelsPerUnit1 = DisplayPixelsPerUnit(kHeight, min, max);
    ComputeAxisTicks(gAxisTicksBar1, kHeight, min, max, gBarPixelsPerUnit1, &gAxisSign[0]);
    ComputeBarTicks(0);
  }
};

// The rows of a bar's middle column that carry its colour (grid rows are
// left out: the lines lie over the bars).
std::string BarColumn(const MemCanvas& c, int bar, COLORREF colour) {
  std::string column;
  for (int y = 0; y < c.height; ++y) {
    COLORREF p = c.At(gBarLeft[bar] + gBarWidth / 2, y);
    column += IsGrid(p) ? '-' : p == colour ? '#' : p == RGB(255, 255, 255) ? '.' : '?';
  }
  return column;
}

// What the column must show: the bar from its top (clamped to the panel)
// to the baseline.
std::string ExpectedColumn(const std::string& drawn, int top, int base) {
  std::string column;
  const int from = std::clamp(std::min(top, base), 0, kHeight), to = std::clamp(std::max(top, base), 0, kHeight);
  for (int y = 0; y < static_cast<int>(drawn.size()); ++y)
    column += drawn[y] == '-' ? '-' : y >= from && y < to ? '#' : '.';
  return column;
}

TEST_F(BarGraphs, EachReadingLeavesTheBarBetweenItsValueAndTheBaseline) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double min, max;
    std::vector<double> values;
  };
  const Case cases[] = {
      {"range above zero: bars stand on the bottom", 0.0, 500.0, {250, 400, 100, 0, 600, -50, 1e300, 300}},
      {"range below zero: bars hang from the top", -500.0, -100.0, {-200, -450, -300, -50, -900, -250}},
      {"range across zero: bars grow both ways and cross the line", -50.0, 50.0,
       {20, 40, 10, -30, -10, -45, 30, 0, -1e300, 1e300, nan, 25}},
      {"zero line on the top edge", -1000.0, 0.5, {-200, -900, -100}},
  };
  for (const Case& c : cases) {
    Range1(c.min, c.max);
    gStripChartStarted = 0;
    MemCanvas canvas(64, kHeight);
    const int base = gAxisSign[0] < 0 ? 0 : gAxisSign[0] == 0 ? gAxisTicksBar1[1] : kHeight;
    for (double v : c.values) {
      int32_t rows[4];
      for (int k = 0; k < 4; ++k) rows[k] = DisplayRow(k % 2 ? v : -v, c.max, gBarPixelsPerUnit1);
      DrawBars(canvas.dc, rows, 4);
      for (int k = 0; k < 4; ++k) {
        std::string drawn = BarColumn(canvas, k, gChannelColor[k]);
        EXPECT_EQ(drawn, ExpectedColumn(drawn, rows[k], base)) << c.what << ", bar " << k << ", value " << v;
      }
    }
    // A repaint on a blank panel shows the same bars.
    MemCanvas repaint(64, kHeight);
    DrawBarRectangles(repaint.dc, 4);
    DrawBarGridLines(repaint.dc, 0);
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(BarColumn(repaint, k, gChannelColor[k]), BarColumn(canvas, k, gChannelColor[k])) << c.what << k;
  }
}

TEST_F(BarGraphs, TheFirstReadingAfterAResetClearsThePanel) {
  Range1(0.0, 500.0);
  MemCanvas canvas(64, kHeight);
  canvas.Clear(RGB(0, 0, 0));  // what a previous run left
  const int32_t rows[4] = {50, 50, 50, 50};
  DrawBars(canvas.dc, rows, 4);
  EXPECT_EQ(gStripChartStarted, 1);
  EXPECT_EQ(canvas.At(gBarLeft[1] + gBarWidth + 2, 20), RGB(255, 255, 255));  // between two bars
  EXPECT_EQ(canvas.At(gBarLeft[0] + 1, 60), gChannelColor[0]);
  // Before any reading a repaint draws no bar at all.
  for (int& top : gBarLastTop) top = -1;
  MemCanvas repaint(64, kHeight);
  DrawBarRectangles(repaint.dc, 4);
  EXPECT_EQ(repaint.Ink().right, 0);
}

TEST_F(BarGraphs, TwoPanelsTakeTheirRangesAndColours) {
  gProduct = PRODUCT_RA31;
  gBarCount = 2;
  const int barI[4] = {0, 1, 4, 5}, barQ[4] = {2, 3, 6, 7};
  std::copy(barI, barI + 4, gBarIChannels);
  std::copy(barQ, barQ + 4, gBarQChannels);
  Range1(0.0, 500.0);
  gBarPixelsPerUnit2 = DisplayPixelsPerUnit(kHeight, -25.0, 25.0);
  ComputeAxisTicks(gAxisTicksBar2, kHeight, -25.0, 25.0, gBarPixelsPerUnit2, &gAxisSign[1]);
  MemCanvas q(64, kHeight), i(64, kHeight);
  const int32_t conductivity[2] = {DisplayRow(100.0, 500.0, gBarPixelsPerUnit1), DisplayRow(300.0, 500.0, gBarPixelsPerUnit1)};
  const int32_t inphase[2] = {DisplayRow(-10.0, 25.0, gBarPixelsPerUnit2), DisplayRow(10.0, 25.0, gBarPixelsPerUnit2)};
  DrawBarQGraph(q.dc, conductivity);
  DrawBarIGraph(i.dc, inphase);
  // Conductivity stands on the bottom, in-phase on its zero line (row 50).
  std::string c0 = BarColumn(q, 0, gChannelColor[0]), c1 = BarColumn(q, 1, gChannelColor[1]);
  EXPECT_EQ(c0, ExpectedColumn(c0, 80, kHeight));
  EXPECT_EQ(c1, ExpectedColumn(c1, 40, kHeight));
  std::string i0 = BarColumn(i, 0, gChannelColor[2]), i1 = BarColumn(i, 1, gChannelColor[3]);
  EXPECT_EQ(i0, ExpectedColumn(i0, 70, 50));
  EXPECT_EQ(i1, ExpectedColumn(i1, 30, 50));
  // The DI34-3's one bar takes the colour of the dipole shown.
  gProduct = PRODUCT_DI34;
  const int di34[6] = {0, 1, 2, 3, 4, 5};
  std::copy(di34, di34 + 6, gBarIChannels);
  gBarCount = 1;
  gActiveDipole = 4;
  gBars2Drawn = 0;
  MemCanvas d(64, kHeight);
  DrawBarQGraph(d.dc, conductivity);
  EXPECT_EQ(d.At(gBarLeft[0] + 1, 90), gChannelColor[4]);
}

// A layout with room for three of four bars gives the fourth no slot: it is
// neither drawn nor repainted, over another bar or the panel's edge.
TEST_F(BarGraphs, ABarWithoutASlotIsLeftOut) {
  Range1(0.0, 500.0);
  gBarLeft[3] = -1;
  MemCanvas canvas(64, kHeight);
  const int32_t rows[4] = {50, 50, 50, 10};
  DrawBars(canvas.dc, rows, 4);
  EXPECT_EQ(canvas.At(gBarLeft[0] + 1, 60), gChannelColor[0]);
  MemCanvas repaint(64, kHeight);
  DrawBarRectangles(repaint.dc, 4);
  EXPECT_EQ(repaint.At(gBarLeft[0] + 1, 60), gChannelColor[0]);
  for (const MemCanvas* c : {&canvas, &repaint})
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < 64; ++x) ASSERT_NE(c->At(x, y), gChannelColor[3]) << x << "," << y;
}

}  // namespace
