// The MG601's painters: the strip charts (a fresh start is a dot, a line
// joins the readings, the zero line is thick only when the range spans
// zero), the value panel's one or two rows, the single bar's repaint, and
// the reload of both charts from the file with its gaps and its stop at the
// line's start.
#include <cstdio>
#include <string>

#include "instruments/sentence/mg601.h"
#include "tests/datafile/datafile_fixture.h"
#include "tests/displays/display_fixture.h"

namespace {

const int kWidth = 60, kHeight = 50;

void SetRange(double min, double max) {
  gScaleMin1 = min;
  gScaleMax1 = max;
  gProfilePixelsPerUnit1 = DisplayPixelsPerUnit(kHeight, min, max);
  gBarPixelsPerUnit1 = gProfilePixelsPerUnit1;
  ComputeAxisTicks(gAxisTicksProfile1, kHeight, min, max, gProfilePixelsPerUnit1, &gAxisSign[0]);
}

class MG601Displays : public ::testing::Test {
 protected:
  void SetUp() override {
    gProduct = PRODUCT_MG601;  // its pens: one slot per channel
    MakeDisplayPens(1);
    gProfilePlotWidth = gCurveWindowWidth = kWidth;
    gCurveWindowHeight = gCurve1PlotHeight = kHeight;
    SetRange(0.0, 100.0);
    for (int& f : gStripFirstPoint) f = 0;
  }
  const int x_ = kWidth - 10;
};

TEST_F(MG601Displays, EachChartStartsWithADotAndJoinsItsReadings) {
  MemCanvas one(kWidth, kHeight), two(kWidth, kHeight);
  gMG601StripLastRow1 = gMG601StripLastRow2 = 0;
  ScrollMG601Profile(one.dc, two.dc, 10, 40);
  EXPECT_EQ(one.At(x_, 10), gChannelColor[0]);
  EXPECT_EQ(two.At(x_, 40), gChannelColor[1]);
  // No segment from an old row: nothing in the column before.
  for (int y = 0; y < kHeight; ++y) EXPECT_NE(one.At(x_ - 1, y), gChannelColor[0]) << y;

  ScrollMG601Profile(one.dc, two.dc, 20, 30);
  EXPECT_EQ(one.At(x_ - 2, 10), gChannelColor[0]);  // moved 2 to the left
  EXPECT_EQ(one.At(x_ - 1, 15), gChannelColor[0]);  // and joined
  EXPECT_EQ(two.At(x_ - 1, 35), gChannelColor[1]);
  EXPECT_EQ(gMG601StripLastRow1, 20);
  EXPECT_EQ(gMG601StripLastRow2, 30);
}

TEST_F(MG601Displays, OneContextDrawsOnlyTheFirstCurve) {
  MemCanvas one(kWidth, kHeight);
  ScrollMG601Profile(one.dc, one.dc, 10, 40);
  EXPECT_EQ(one.At(x_, 10), gChannelColor[0]);
  EXPECT_NE(one.At(x_, 40), gChannelColor[1]);
}

TEST_F(MG601Displays, TheZeroLineIsThickOnlyWhenTheRangeSpansZero) {
  struct Case {
    double min, max;
    int thickness;
  };
  const Case cases[] = {{-50, 50, 2}, {0, 100, 1}, {-100, -10, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.min);
    SetRange(c.min, c.max);
    MemCanvas canvas(kWidth, kHeight);
    ScrollMG601Profile(canvas.dc, nullptr, kHeight + 100, 0);  // the curve far below the plot
    const int zero = gAxisTicksProfile1[1];
    int grid = 0;
    for (int y = zero - 3; y <= zero + 3; ++y) grid += y >= 0 && y < kHeight && IsGrid(canvas.At(x_, y));
    EXPECT_EQ(grid, c.thickness);
  }
}

TEST_F(MG601Displays, TheValuePanelShowsOneRowPerSensor) {
  gNumbersTextRect = {0, 0, 200, 60};
  gTextLinePitch = 24;
  gLoggingState = LOG_MONITORING;
  for (int sensors : {0, 1}) {
    SCOPED_TRACE(sensors);
    gSensorCount = sensors;
    MemCanvas canvas(200, 60);
    DrawMG601Values(canvas.dc, 12.5, -3.1);
    RECT ink = canvas.Ink();
    EXPECT_GT(ink.right, 150);  // right-aligned
    if (sensors == 0)
      EXPECT_LT(ink.bottom, gTextLinePitch);
    else
      EXPECT_GE(ink.bottom, gTextLinePitch);
  }
}

TEST_F(MG601Displays, TheBarRepaintDrawsOnlyABarDrawnBefore) {
  gBarLeft[0] = 5;
  gBarWidth = 10;
  gBarHeight = kHeight;
  gAxisSign[0] = 1;
  MemCanvas canvas(kWidth, kHeight);
  gBarLastTop[0] = -1;
  DrawMG601Bars(canvas.dc);
  EXPECT_EQ(canvas.Ink().right, 0);
  gBarLastTop[0] = 20;
  DrawMG601Bars(canvas.dc);
  RECT ink = canvas.Ink();
  EXPECT_EQ(ink.left, 5);
  EXPECT_EQ(ink.top, 20);
  EXPECT_GE(ink.bottom, kHeight - 1);  // down to the baseline
}

std::string Reading(const char* values) {
  char record[MG601_RECORD_BYTES];
  BuildMG601Record((std::string("$PBAR,") + values).c_str(), 1000, record);
  return std::string(record, MG601_RECORD_BYTES);
}

std::string Plain(const char* text) {
  std::string r(MG601_RECORD_BYTES, ' ');
  r.replace(0, std::string(text).size(), text);
  r[MG601_RECORD_BYTES - 1] = '\n';
  return r;
}

class MG601Reload : public DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    gProduct = PRODUCT_MG601;
    gRecordLength = MG601_RECORD_BYTES;
    gRecordLastIndex = MG601_RECORD_BYTES - 1;
    gSimulatedInputMode = 0;
    gSensorCount = 1;
    MakeDisplayPens(1);
    RegisterCurveWndClass(nullptr);
    gProfilePlotWidth = gCurveWindowWidth = kWidth;
    gCurveWindowHeight = gCurve1PlotHeight = kHeight;
    SetRange(0.0, 100.0);
    ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\RELOAD.601"));
  }
  void TearDown() override {
    for (HWND w : windows_) DestroyWindow(w);
    DataFileTest::TearDown();
  }
  HWND NewCurveWindow() {
    HWND w = CreateWindowExW(0, L"CurveWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                             nullptr, nullptr);
    windows_.push_back(w);
    UpdateWindow(w);
    return w;
  }
  void Write(const std::string& record) { ASSERT_TRUE(DataFileWrite(record.data(), static_cast<DWORD>(record.size()))); }
  static bool Curve(HWND w, int pen, int x, int y) {
    HDC hdc = GetDC(w);
    const bool on = GetPixel(hdc, x, y) == gChannelColor[pen];
    ReleaseDC(w, hdc);
    return on;
  }
  std::vector<HWND> windows_;
  const int x_ = kWidth - 10;
};

// Rows: value v sits at row trunc((100 - v) / 2) on a 50-pixel plot.
TEST_F(MG601Reload, AStationLeavesAGapInBothCurvesAndTheWalkStopsAtTheLinesStart) {
  Write(Reading("0.0,0.0"));  // a reading of the line before
  Write(Plain("Z13122026 06:11:05"));
  Write(Reading("80.0,20.0"));  // x_ - 10
  Write(Reading("80.0,20.0"));  // x_ - 8
  Write(Plain("S       12.00"));  // x_ - 6: the gap
  Write(Reading("60.0,40.0"));  // x_ - 4
  Write(Reading("60.0,40.0"));  // x_ - 2
  Write(Reading("60.0,40.0"));  // x_
  HWND one = NewCurveWindow(), two = NewCurveWindow();
  ReloadMG601Profile(one, two);
  EXPECT_TRUE(Curve(one, 0, x_ - 2, 20));
  EXPECT_TRUE(Curve(two, 1, x_ - 2, 30));
  EXPECT_TRUE(Curve(one, 0, x_ - 9, 10));
  EXPECT_TRUE(Curve(two, 1, x_ - 9, 40));
  for (int y = 0; y < kHeight; ++y) {
    EXPECT_FALSE(Curve(one, 0, x_ - 5, y)) << y;  // no line across the station
    EXPECT_FALSE(Curve(two, 1, x_ - 5, y)) << y;
    EXPECT_FALSE(Curve(one, 0, x_ - 12, y)) << y;  // nothing of the line before
  }
}

}  // namespace
