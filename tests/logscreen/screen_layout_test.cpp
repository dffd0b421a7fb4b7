// The screen layout: where the profile, map, bar and numbers windows, the
// speed bar and the buttons go on landscape and portrait screens, with the
// map shown and hidden. Expectations are worked out here from the screen
// size and the measured line pitch.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/logscreen/layout.h"
#include "app/logscreen/neighbours.h"
#include "displays/displays.h"
#include "logscreen_fixture.h"
#include "settings/settings.h"

namespace {

// Checks where the logging screen puts its windows, bars and buttons. Each test creates a screen
// for a product and size, lays it out (usually also painting), then compares child rectangles and
// layout globals with values worked out here from the width, height and gTextLinePitch. ExpectRect
// compares a child's left, top, width and height as ChildRect reports them. Each case ends by
// destroying gScreenLogWnd's parent, so the next case starts on a new screen.
void ExpectRect(HWND child, int left, int top, int width, int height) {
  const RECT r = ChildRect(child);
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right - r.left, width);
  EXPECT_EQ(r.bottom - r.top, height);
}

// Casts toward zero, so the fractions in these expectations are dropped rather than rounded: with
// a pitch of 17, 3.5 * 17 = 59.5 becomes 59.
int Trunc(double v) { return static_cast<int>(v); }

TEST(ScreenLayout, LandscapeMapShownPutsSquareMapLeftAndProfileBesideIt) {
  CreateLoggingScreen({PRODUCT_RI61DI2, 1280, 800});
  LayOutAndPaint();
  const int W = 1280, H = 800, P = gTextLinePitch;
  // U is 60% of the height, truncated; S is five rows of (P - 4) pixels plus 10.
  const int U = Trunc(H * 0.6), S = (P - 4) * 5 + 10;
  // The map's side is what the height leaves after the top margin of 20, one text line plus 2, the
  // 8-pixel speed bar and 14 below, so the map stays square.
  const int side = H - 14 - 20 - 8 - P - 2;
  const int numbersHeight = 4 * P + 10;
  // The bars get what U leaves after the numbers window (four lines plus 10), 20, and three and a
  // half lines.
  const int barHeight = U - numbersHeight - 20 - Trunc(3.5 * P);
  // The profile takes the smaller of the room above one S block and the bar height.
  const int profileHeight = std::min(U - S - 20, barHeight);
  ExpectRect(gMapWnd, 20, 20, side, side);
  EXPECT_TRUE(IsWindowVisible(gMapWnd));
  EXPECT_EQ(gTileWidth, side - 2);
  EXPECT_EQ(gTileStepY, side - 3);
  const int profileLeft = 20 + side + 6, profileWidth = W - 170 - side - 6;
  ExpectRect(gCurveWnd1, profileLeft, 20, profileWidth, profileHeight);
  ExpectRect(gDecayWnd, W - 130, 20, 110, profileHeight);
  ExpectRect(gNumbersWnd, W - 130, U - numbersHeight, 110, numbersHeight);
  ExpectRect(gSpeedWnd, 20, 20 + side + P + 2, side, 8);
  // The speed scale's whole range spans the map's side.
  EXPECT_DOUBLE_EQ(gSpeedPixelsPerUnit, side / (gSpeedScaleMax - gSpeedScaleMin));
  EXPECT_EQ(gSideStripLeft, profileLeft + profileWidth + 3);
  EXPECT_EQ(gSideStripWidth, W - 130 - gSideStripLeft - 3);
  // Four bars on a real unit of 108 / 21 pixels.
  const double u = 108.0 / 21;
  // Widths and steps round to nearest by adding 0.5 before truncating: u ≈ 5.143, so 4u ≈ 20.57
  // gives 21, and the first left is Trunc(5.64) = 5.
  EXPECT_EQ(gBarWidth, Trunc(4 * u + 0.5));
  int left = Trunc(u + 0.5);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(gBarLeft[i], left) << i;
    // Each left steps from the previous rounded left, not an exact position: 5 + 20.57 + 5.14 +
    // 0.5 gives 31.
    left = Trunc(left + 4 * u + u + 0.5);
  }
}

// With the map shown the profile leaves room for the information panel:
// one block beside the other under a wide profile, both stacked under a
// narrow one (a 1024 x 768 screen) and on screens 1000 pixels wide or less.
TEST(ScreenLayout, LandscapeProfileLeavesRoomForThePanelBelowIt) {
  struct Case {
    int width, height;
    bool stacked;
  };
  // The sizes sit on both sides of 1000 pixels and include 1024 x 768, so stacking must follow the
  // profile's plot width and not the screen width alone.
  for (const Case& c : {Case{1000, 700, true}, Case{1001, 700, true}, Case{1024, 768, true}, Case{1280, 700, false},
                        Case{1280, 800, false}}) {
    CreateLoggingScreen({PRODUCT_RA31, c.width, c.height});
    LayoutScreenLogLandscape();
    const int P = gTextLinePitch, U = Trunc(c.height * 0.6), S = (P - 4) * 5 + 10;
    const int bars = U - (4 * P + 10) - 20 - Trunc(3.5 * P);
    // Stacked blocks take two S heights under the profile, side by side only one.
    const int shown = c.stacked ? U - 2 * S - 20 : U - S - 20;
    // A plot narrower than 301 pixels is what stacks the panel.
    EXPECT_EQ(gProfilePlotWidth < 301, c.stacked) << c.width << "x" << c.height;
    EXPECT_EQ(gCurveWindowHeight, std::min(shown, bars)) << c.width << "x" << c.height;
    DestroyWindow(GetParent(gScreenLogWnd));
  }
}

TEST(ScreenLayout, LandscapeMapHiddenGivesProfileTheWholeWidth) {
  CreateLoggingScreen({PRODUCT_RA31, 1280, 800, 0});
  LayOutAndPaint();
  const int H = 800, P = gTextLinePitch, S = (P - 4) * 5 + 10;
  // With no map, the profile reaches down to the S block, two 8-pixel gaps, the 16-pixel row and
  // one text line.
  const int profileHeight = H - 20 - S - 8 - 16 - 8 - P;
  EXPECT_FALSE(IsWindowVisible(gMapWnd));
  ExpectRect(gCurveWnd1, 20, 20, 1280 - 170, profileHeight);
  ExpectRect(gSpeedWnd, 20, H - S - 8 - 16 - 8, 1280 - 170, 8);
  const int numbersTop = 20 + profileHeight - (4 * P + 10);
  const int barHeight = numbersTop - 20 - Trunc(3.5 * P);
  // Two bar windows side by side, each half the panel less the gap.
  ExpectRect(gBarQWnd, 1150, 20, 54, barHeight);
  ExpectRect(gBarIWnd, 1150 + 56, 20, 54, barHeight);
  // Each half panel less 2 is split into 21 units: u ≈ 2.476, so nine units give Trunc(22.79) =
  // 22.
  const double u = (108 / 2.0 - 2) / 21;
  EXPECT_EQ(gBarWidth, Trunc(9 * u + 0.5));
  EXPECT_EQ(gBarLeft[1], Trunc(gBarLeft[0] + 9 * u + u + 0.5));
}

TEST(ScreenLayout, PortraitMapIsSquareAndProfileTakesItsPlaceWhenHidden) {
  for (int mapVisible : {1, 0}) {
    CreateLoggingScreen({PRODUCT_RA31, 800, 1280, mapVisible});
    LayOutAndPaint();
    // A 20-pixel margin on each side leaves the square's side.
    const int W = 800, P = gTextLinePitch, side = W - 40;
    const int speedTop = 20 + side + P + 2;
    ExpectRect(gSpeedWnd, 20, speedTop, side, 8);
    const int below = speedTop + 8 + P - 2;
    const int numbersHeight = 4 * P + 10;
    // Leaves 130 for the numbers window, a 30-pixel gap and the 110-pixel bar window.
    const int barLeft = W - 130 - 30 - 110;
    if (mapVisible) {
      ExpectRect(gMapWnd, 20, 20, side, side);
      const int numbersTop = below + 3 * P;
      ExpectRect(gNumbersWnd, W - 130, numbersTop, 110, numbersHeight);
      // The profile runs down to the numbers window's bottom and stops 50 pixels short of the bar
      // window.
      ExpectRect(gCurveWnd1, 20, below, barLeft - 50, numbersTop + numbersHeight - below);
      EXPECT_EQ(gBarWindowLeft, barLeft);
    } else {
      EXPECT_FALSE(IsWindowVisible(gMapWnd));
      ExpectRect(gCurveWnd1, 20, 20, side, side);
      EXPECT_EQ(gBarWindowTop, below);
      // Without the map the profile takes the square and the bars move below it, tall enough for
      // three lines plus the numbers window.
      EXPECT_EQ(gBarHeight, 3 * P + numbersHeight);
    }
    DestroyWindow(GetParent(gScreenLogWnd));
  }
}

// The RI38-4's and CS-21's two strip charts are their only profiles in
// portrait too: the first profile window stays hidden rather than stand
// over them, both scales span a chart's height, and the CS-21 draws its
// newest column inside its charts.
TEST(ScreenLayout, PortraitChartsOfRI384AndCS21AreTheirOnlyProfiles) {
  for (int product : {PRODUCT_RI384, PRODUCT_CS21}) {
    for (int mapVisible : {1, 0}) {
      SCOPED_TRACE(testing::Message() << "product " << product << ", map " << mapVisible);
      CreateLoggingScreen({product, 600, 1024, mapVisible});
      LayOutAndPaint();
      // Scales are recomputed after layout so the pixels-per-unit checks below use the new chart
      // height.
      RecomputeDisplayScales();
      EXPECT_FALSE(IsWindowVisible(gCurveWnd1));
      const RECT first = ChildRect(gCurveWnd2), second = ChildRect(gCurveWnd3);
      EXPECT_TRUE(IsWindowVisible(gCurveWnd2) && IsWindowVisible(gCurveWnd3));
      EXPECT_LE(first.bottom, second.top);
      const int height = first.bottom - first.top;
      EXPECT_EQ(second.bottom - second.top, height);
      EXPECT_NEAR(gProfilePixelsPerUnit1 * (gScaleMax1 - gScaleMin1), height, 1e-6);
      EXPECT_NEAR(gProfilePixelsPerUnit2 * (gScaleMax2 - gScaleMin2), height, 1e-6);
      if (product == PRODUCT_CS21) {
        EXPECT_EQ(gChartWidth, first.right - first.left);
      }
      DestroyWindow(GetParent(gScreenLogWnd));
    }
  }
}

TEST(ScreenLayout, BarRulesOfTheProducts) {
  struct Case {
    int product;
    double base;
    int d, m, f, count;
    bool ruleA;
  };
  const Case cases[] = {
      {PRODUCT_RI61RE2, 53.0, 16, 4, 1, 3, true},   // two coils: half panels
      {PRODUCT_RI38VI2, 53.0, 21, 4, 1, 4, false},
      {PRODUCT_RI384, 53.0, 21, 4, 1, 4, false},
  };
  for (const Case& c : cases) {
    CreateLoggingScreen({c.product, 1280, 800});
    gSensorCount = 1;
    LayoutScreenLogLandscape();
    // For the RI61-RE2, u = 51 / 16 = 3.1875, the width is Trunc(13.25) = 13 and the first left is
    // 3.
    const double u = (c.base - 2) / c.d;
    const int width = Trunc(c.m * u + 0.5);
    EXPECT_EQ(gBarWidth, width) << c.product;
    EXPECT_EQ(gBarLevelStep, width);
    int left = Trunc(c.f * u + 0.5);
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(gBarLeft[i], left) << c.product << " bar " << i;
      // One rule steps by the exact width plus a unit (3 + 12.75 + 3.19 + 0.5 gives 19); the other
      // by the rounded width (RI38VI2: 2 + 10 + 2.43 + 0.5 gives 14).
      left = c.ruleA ? Trunc(left + c.m * u + u + 0.5) : Trunc((left + width) + u + 0.5);
    }
    DestroyWindow(GetParent(gScreenLogWnd));
  }
}

TEST(ScreenLayout, DI34PutsAllSevenBarsAtOneLeftOnAFullWidthWindow) {
  CreateLoggingScreen({PRODUCT_DI34, 1280, 800});
  LayOutAndPaint();
  const double u = 108.0 / 21;
  // Each of the seven lefts is Trunc(15.43 + 0.5) = 15.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(gBarLeft[i], Trunc(3 * u + 0.5));
  EXPECT_EQ(gBarBaseY, 110);
  EXPECT_EQ(ChildRect(gBarQWnd).right - ChildRect(gBarQWnd).left, 110);
  EXPECT_FALSE(IsWindowVisible(gBarIWnd));
}

TEST(ScreenLayout, SoftButtonBlockWidensByThirdOrHalfOfProfile) {
  for (int width : {800, 801}) {
    CreateLoggingScreen({PRODUCT_RA31, width, 600});
    LayOutAndPaint();
    // 800 and 801 sit on both sides of the rule: up to 800 wide the block gains a third of the
    // plot width, above that a half.
    const int e = width <= 800 ? gProfilePlotWidth / 3 : gProfilePlotWidth / 2;
    const int left = gBarWindowLeft - e, blockWidth = 110 + e - 2;
    const int top = gUpperAreaHeight + gTextLinePitch - 2;
    // The room under the top, less 2 and 16, is split into two rows of buttons.
    const int height = (600 - top - 2 - 16) / 2;
    // "&File" goes to the lower right place, "E&xit" to the upper left.
    ExpectRect(gSoftButtons[0], left + blockWidth / 2 + 2, top + height + 2, blockWidth / 2, height);
    ExpectRect(gSoftButtons[2], left, top, blockWidth / 2, height);
    // The stand-by screen's first button takes the same place as "&File".
    ExpectRect(gStandByButtons[0], left + blockWidth / 2 + 2, top + height + 2, blockWidth / 2, height);
    DestroyWindow(GetParent(gScreenLogWnd));
  }
}

TEST(ScreenLayout, MapButtonsUsableOnlyOutsideMonitoringWithGPSAndMap) {
  struct Case {
    int state, gps, map;
    bool usable;
  };
  const Case cases[] = {{LOG_MONITORING, 1, 1, false},
                        {LOG_STANDBY, 1, 1, true},
                        {LOG_STANDBY, 0, 0, false},
                        {LOG_STANDBY, 1, 0, false}};
  for (const Case& c : cases) {
    CreateLoggingScreen({PRODUCT_RI61DI2, 1280, 800, c.map, c.gps});
    gLoggingState = c.state;
    LayOutAndPaint();
    for (int i = 0; i < MAP_BUTTON_COUNT; ++i) {
      // Buttons 4 to 6 are expected disabled in every case, even where the other map buttons work.
      const bool zoom = i >= 4 && i <= 6;
      EXPECT_EQ(IsWindowEnabled(gMapButtons[i]) != 0, c.usable && !zoom) << "button " << i;
    }
    DestroyWindow(GetParent(gScreenLogWnd));
  }
}

}  // namespace
