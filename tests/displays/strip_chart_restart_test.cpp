// A strip chart started afresh draws the first point of every line as a dot:
// no segment joins it to the row the line had before, which was measured for
// another layout or scale (a value that was never read on the new one).
// Without the restart the line is joined, as it is from reading to reading.
#include <string>
#include <tuple>
#include <vector>

#include "display_fixture.h"
#include "strip_chart_painters.h"

namespace {

const int kWidth = 120, kHeight = 100;
// Rows of the lines before and after the restart, far apart.
const int kOldRowA = 10, kOldRowB = 16, kNewRowA = 80, kNewRowB = 86;

struct Case {
  Painter painter;
  bool restart;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.painter.name << (c.restart ? " restarted" : " going on"); }

class StripChartRestart : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    gProduct = GetParam().painter.product;
    gSensorCount = GetParam().painter.rangeB != 0 ? 1 : 0;
    MakeDisplayPens(2);  // a dot of a thin pen leaves no ink
    gProfilePlotWidth = gCurveWindowWidth = gChartWidth = kWidth;
    gCurveWindowHeight = gCurve1PlotHeight = gCurve2PlotHeight = kHeight;
    for (auto [min, max, factor, ticks, axis] :
         {std::tuple{&gScaleMin1, &gScaleMax1, &gProfilePixelsPerUnit1, gAxisTicksProfile1, 0},
          std::tuple{&gScaleMin2, &gScaleMax2, &gProfilePixelsPerUnit2, gAxisTicksProfile2, 1}}) {
      *min = 0.0;
      *max = 100.0;
      *factor = DisplayPixelsPerUnit(kHeight, 0.0, 100.0);
      ComputeAxisTicks(ticks, kHeight, 0.0, 100.0, *factor, &gAxisSign[axis]);
    }
    StartStripChartsAfresh();
  }
  void Step(int rowA, int rowB) { GetParam().painter.step(a_.dc, b_.dc, rowA, rowB); }
  // Line ink in the columns of the newest point and the one before it,
  // between the rows of the lines before and after (their pens' width kept
  // clear of both): where a segment from the old row to the new one runs.
  static std::string InkBetween(const MemCanvas& chart, int oldRow, int newRow) {
    const int newest = kWidth - 10;
    std::string ink;
    for (int x = newest - 3; x <= newest + 1; ++x)
      for (int y = oldRow + 3; y <= newRow - 3; ++y) {
        const COLORREF c = chart.At(x, y);
        if (c != RGB(255, 255, 255) && !IsGrid(c)) ink += std::to_string(x) + "," + std::to_string(y) + " ";
      }
    return ink;
  }
  MemCanvas a_{kWidth, kHeight}, b_{kWidth, kHeight};
};

TEST_P(StripChartRestart, TheFirstPointAfterARestartIsADotNeverASegmentFromTheOldRow) {
  for (int i = 0; i < 5; ++i) Step(kOldRowA, kOldRowB);
  if (GetParam().restart) StartStripChartsAfresh();
  Step(kNewRowA, kNewRowB);
  const int newest = kWidth - 10;
  EXPECT_FALSE(IsGrid(a_.At(newest, kNewRowA)) || a_.At(newest, kNewRowA) == RGB(255, 255, 255))
      << "chart A drew no point";
  EXPECT_EQ(InkBetween(a_, kOldRowA, kNewRowA).empty(), GetParam().restart) << "chart A";
  if (GetParam().painter.rangeB != 0) {
    EXPECT_EQ(InkBetween(b_, kOldRowB, kNewRowB).empty(), GetParam().restart) << "chart B";
  }
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Painter& p : kPainters)
    for (bool restart : {true, false}) cases.push_back({p, restart});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Painters, StripChartRestart, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.painter.name) + (info.param.restart ? "Restarted" : "GoingOn");
                         });

}  // namespace
