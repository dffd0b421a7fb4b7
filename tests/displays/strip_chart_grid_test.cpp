// Every strip chart keeps its lines on top of its grid: a flat line lying
// exactly on the zero line or on a grid line stays visible over the whole
// run of readings, live and after the chart was redrawn whole as the reload
// draws it and went on scrolling.
#include <automation_draw.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "display_fixture.h"
#include "strip_chart_painters.h"

namespace {

const int kWidth = 120, kHeight = 100;
const int kLiveSteps = 25, kStepsAfterReload = 10;

// Which grid line the flat lines lie on: the zero line (entry 1) or the
// first tick beside it (entry 2).
struct Case {
  Painter painter;
  int tick;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.painter.name << (c.tick == 1 ? " on zero" : " on a tick"); }

std::string PngPath(const std::string& name) {
  const char* build = std::getenv("ZOZOZ_BUILD_DIR");
  std::filesystem::path dir = std::filesystem::path(build ? build : ".") / "strip_chart_png";
  std::filesystem::create_directories(dir);
  return (dir / (name + ".png")).string();
}

class StripChartGrid : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    gProduct = GetParam().painter.product;
    gInstrumentEnabled = 1;
    gSensorCount = GetParam().painter.rangeB != 0 ? 1 : 0;
    MakeDisplayPens(1);  // thin lines: the 2-pixel zero line could hide them whole
    RegisterCurveWndClass(nullptr);
    gProfilePlotWidth = gCurveWindowWidth = gChartWidth = kWidth;
    gCurveWindowHeight = gCurve1PlotHeight = kHeight;
    // Both ranges span zero, each with its own zero row.
    SetRange(-50.0, 50.0, &gScaleMin1, &gScaleMax1, &gProfilePixelsPerUnit1, gAxisTicksProfile1, 0);
    SetRange(-20.0, 80.0, &gScaleMin2, &gScaleMax2, &gProfilePixelsPerUnit2, gAxisTicksProfile2, 1);
    for (int& f : gStripFirstPoint) f = 0;
    gStripChartStarted = 0;
    const bool charts23 = gProduct == PRODUCT_RI61RE2 || gProduct == PRODUCT_MG601 || gProduct == PRODUCT_RI384 ||
                          gProduct == PRODUCT_CS21;
    a_ = NewChart(charts23 ? &gCurveWnd2 : &gCurveWnd1);
    if (GetParam().painter.rangeB != 0) b_ = NewChart(&gCurveWnd3);
  }
  void TearDown() override {
    for (HWND w : {a_, b_})
      if (w) DestroyWindow(w);
    gCurveWnd1 = gCurveWnd2 = gCurveWnd3 = nullptr;
  }
  static void SetRange(double min, double max, double* scaleMin, double* scaleMax, double* ppu, int* ticks, int axis) {
    *scaleMin = min;
    *scaleMax = max;
    *ppu = DisplayPixelsPerUnit(kHeight, min, max);
    ComputeAxisTicks(ticks, kHeight, min, max, *ppu, &gAxisSign[axis]);
  }
  // A profile window as the logging screen makes it, painted: its grid.
  HWND NewChart(HWND* global) {
    *global = CreateWindowExW(0, L"CurveWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                              nullptr, nullptr);
    UpdateWindow(*global);
    return *global;
  }
  static int Row(int range, int tick) { return (range == 2 ? gAxisTicksProfile2 : gAxisTicksProfile1)[tick]; }
  int RowA() const { return Row(GetParam().painter.rangeA, GetParam().tick); }
  int RowB() const { return b_ ? Row(GetParam().painter.rangeB, GetParam().tick) : 0; }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      HDC a = GetDC(a_), b = b_ ? GetDC(b_) : nullptr;
      GetParam().painter.step(a, b, RowA(), RowB());
      if (b) ReleaseDC(b_, b);
      ReleaseDC(a_, a);
    }
  }
  // The columns of a chart's row, from x back to x - span, that do not show
  // a line: each as "x:colour".
  static std::string Hidden(HWND w, int row, int newest, int span) {
    std::string hidden;
    HDC hdc = GetDC(w);
    for (int x = newest - span; x < newest; ++x) {
      const COLORREF c = GetPixel(hdc, x, row);
      if (c == RGB(255, 255, 255) || IsGrid(c)) hidden += std::to_string(x) + (IsGrid(c) ? ":grid " : ":white ");
    }
    ReleaseDC(w, hdc);
    return hidden;
  }
  void ExpectLinesShown(const char* when) {
    SCOPED_TRACE(when);
    // The painters' newest column (the CS-21 counts from its own chart width).
    const int newest = kWidth - 10;
    const int span = 2 * (kLiveSteps - 1);
    EXPECT_EQ(Hidden(a_, RowA(), newest, span), "") << "chart A, row " << RowA();
    if (b_) {
      EXPECT_EQ(Hidden(b_, RowB(), newest, span), "") << "chart B, row " << RowB();
    }
    const std::string name = std::string(GetParam().painter.name) + (GetParam().tick == 1 ? "_zero_" : "_tick_") + when;
    plat::SaveWindowPng(a_, PngPath(name + "_a").c_str());
    if (b_) plat::SaveWindowPng(b_, PngPath(name + "_b").c_str());
  }
  // The chart cleared and painted again (its grid), then its lines drawn
  // whole, as the profile reload does, over the columns they held.
  void RedrawAsTheReloadDoes(HWND w, int row) {
    InvalidateRect(w, nullptr, TRUE);
    UpdateWindow(w);
    POINT line[kLiveSteps];
    for (int i = 0; i < kLiveSteps; ++i) line[i] = {kWidth - 10 - 2 * (kLiveSteps - 1 - i), row};
    DrawProfileChannelRange(w, line, 0, kLiveSteps, 0);
  }
  HWND a_ = nullptr, b_ = nullptr;
};

TEST_P(StripChartGrid, AFlatLineOnAGridLineStaysOnTopLiveAndAfterARedraw) {
  ASSERT_GT(gAxisTicksProfile1[0], 1);
  ASSERT_GT(gAxisTicksProfile2[0], 1);
  ASSERT_NE(gAxisTicksProfile1[1], gAxisTicksProfile2[1]);
  Steps(kLiveSteps);
  ExpectLinesShown("live");
  RedrawAsTheReloadDoes(a_, RowA());
  if (b_) RedrawAsTheReloadDoes(b_, RowB());
  ExpectLinesShown("redrawn");
  Steps(kStepsAfterReload);
  ExpectLinesShown("after_redraw");
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Painter& p : kPainters)
    for (int tick : {1, 2}) cases.push_back({p, tick});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Painters, StripChartGrid, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.painter.name) + (info.param.tick == 1 ? "OnZero" : "OnATick");
                         });

}  // namespace
