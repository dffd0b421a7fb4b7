// The display windows' one paint handler: it restores the static parts of
// the product's panels, only validates them without the instrument, and
// never leaves a window asking to be painted.
#include <vector>

#include "display_fixture.h"

namespace {

// Fixture with one window per display class, sized like a small layout, and ranges of -10..10 on
// both scales, so every panel has a zero line in the middle of its plot.
class DisplayPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeDisplayPens(1);
    // Each class is registered before any window is created, since CreateWindowExW fails for a
    // class name that is not registered.
    for (auto reg : {RegisterCurveWndClass, RegisterDecayWndClass, RegisterBarQWndClass, RegisterBarIWndClass,
                     RegisterNumbersWndClass, RegisterSpeedWndClass})
      reg(nullptr);
    gInstrumentEnabled = 1;
    gLoggingState = LOG_MONITORING;
    gTextLinePitch = 18;
    gNumbersLeftMargin = 10;
    gNumbersTextRect = {32, 7, 110, 80};
    gNumbersPanelRect = {0, 0, 110, 80};
    gProfilePlotWidth = gCurveWindowWidth = 100;
    gCurveWindowHeight = gCurve1PlotHeight = gCurve2PlotHeight = 60;
    gBarHeight = gBarPlotHeight = 60;
    gBarPanelWidth = 50;
    gBarBaseY = 50;
    gSpeedBarWidth = 100;
    gSpeedBarHeight = 8;
    gScaleMin1 = gScaleMin2 = -10.0;
    gScaleMax1 = gScaleMax2 = 10.0;
    // Must follow the ranges and plot heights set above, because it derives the pixel factors and
    // the tick tables from them, and the tests read the zero rows from those tables.
    RecomputeDisplayScales();
    gCurveWnd1 = Window(L"CurveWnd", 100, 60);
    gCurveWnd2 = Window(L"CurveWnd", 100, 60);
    gDecayWnd = Window(L"DecayWnd", 50, 60);
    gBarQWnd = Window(L"BarQWnd", 50, 60);
    gBarIWnd = Window(L"BarIWnd", 50, 60);
    gNumbersWnd = Window(L"NumbersWnd", 110, 80);
    gSpeedWnd = Window(L"SpeedWnd", 100, 8);
  }
  void TearDown() override {
    for (HWND w : windows_) DestroyWindow(w);
    // Cleared so that no later test reaches handles that were destroyed here.
    gCurveWnd1 = gCurveWnd2 = gDecayWnd = gBarQWnd = gBarIWnd = gNumbersWnd = gSpeedWnd = nullptr;
  }
  HWND Window(const wchar_t* cls, int width, int height) {
    HWND w = CreateWindowExW(0, cls, L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr, nullptr,
                             nullptr);
    windows_.push_back(w);
    return w;
  }
  // Every window is invalidated before any is updated, and the TRUE erases the background.
  // UpdateWindow then sends WM_PAINT straight to the handler of each window whose update region is
  // not empty.
  void PaintAll() {
    for (HWND w : windows_) InvalidateRect(w, nullptr, TRUE);
    for (HWND w : windows_) UpdateWindow(w);
  }
  // True only if every client pixel is white, so a single stray pixel of grid or text fails it. A
  // client area without width or height counts as blank.
  static bool Blank(HWND w) {
    RECT r;
    GetClientRect(w, &r);
    HDC hdc = GetDC(w);
    bool blank = true;
    for (int y = 0; y < r.bottom; ++y)
      for (int x = 0; x < r.right; ++x) blank = blank && GetPixel(hdc, x, y) == RGB(255, 255, 255);
    ReleaseDC(w, hdc);
    return blank;
  }
  static COLORREF Pixel(HWND w, int x, int y) {
    HDC hdc = GetDC(w);
    COLORREF c = GetPixel(hdc, x, y);
    ReleaseDC(w, hdc);
    return c;
  }
  // A WM_PAINT stays pending while the window's update region is not validated. A handler that
  // returns without validating would show up here even though it drew nothing.
  static bool Painting(HWND w) {
    MSG msg;
    return PeekMessageW(&msg, w, WM_PAINT, WM_PAINT, PM_NOREMOVE) != 0;
  }
  std::vector<HWND> windows_;
};

TEST_F(DisplayPaint, ThePanelsOfTheProductGetTheirGridsLabelsAndSpeedBar) {
  gProduct = PRODUCT_RI61DI2;
  PaintAll();
  const int zero = gAxisTicksProfile1[1];
  EXPECT_TRUE(IsGrid(Pixel(gCurveWnd1, 50, zero)));
  EXPECT_TRUE(Blank(gCurveWnd2));  // not the RI61-DI2's
  EXPECT_TRUE(IsGrid(Pixel(gDecayWnd, 10, gAxisTicksBarPanel[1])));
  EXPECT_EQ(Pixel(gSpeedWnd, 50, 4), RGB(255, 255, 255));  // no speed yet
  EXPECT_FALSE(Blank(gNumbersWnd));
  // Checked after the painting, so this catches a handler that leaves any window still asking to
  // be painted.
  for (HWND w : windows_) EXPECT_FALSE(Painting(w));
}

TEST_F(DisplayPaint, WithoutTheInstrumentThePanelsStayBlank) {
  gProduct = PRODUCT_RI61DI2;
  gInstrumentEnabled = 0;
  PaintAll();
  for (HWND w : {gCurveWnd1, gDecayWnd, gNumbersWnd}) EXPECT_TRUE(Blank(w));
  for (HWND w : windows_) EXPECT_FALSE(Painting(w));
}

TEST_F(DisplayPaint, TheDI34PaintsItsOneBarPanel) {
  gProduct = PRODUCT_DI34;
  PaintAll();
  EXPECT_FALSE(Blank(gBarQWnd));
  EXPECT_TRUE(Blank(gBarIWnd));
  EXPECT_TRUE(Blank(gNumbersWnd));  // its reading handler draws the panel whole
}

}  // namespace
