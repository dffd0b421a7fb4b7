// The instrument's captions: bar scale labels, status rows, the RI38-4 and
// MG601 lines and the tilt panel.
#include <gtest/gtest.h>

#include "app/logscreen/layout.h"
#include "app/logscreen/neighbours.h"
#include "logscreen_fixture.h"
#include "settings/settings.h"

namespace {

// Finds the first drawn text equal to text and checks the top-left corner of its rectangle. When
// the text was never drawn, FindText records a failure, so a missing caption fails the test as
// well as its position checks.
void ExpectAt(const wchar_t* text, int left, int top) {
  const plat::DrawnText drawn = FindText(text);
  EXPECT_EQ(drawn.rect.left, left) << Narrow(text);
  EXPECT_EQ(drawn.rect.top, top) << Narrow(text);
}

// Width in pixels of text in the regular panel font, measured on the screen window's DC, so
// expected positions follow whichever font size the fixture picked for the screen.
int Reg(const wchar_t* text) { return TextWidth(gFontPanel, text); }

// Each bar's label is centred in its 55-pixel half of the 110-pixel numbers window, and the second
// half starts 2 pixels further right. A first-bar label wider than the half also shifts 10 pixels
// left: with a width of 60 it lands at x0 - 10 + (55 - 60) / 2 = x0 - 12, because the integer
// division truncates -5/2 to -2.
TEST(Captions, TwoBarProductsLabelBothBarsWithUnitsAfterTheNumber) {
  CreateLoggingScreen({PRODUCT_RA31, 1280, 800});
  gScaleMin1 = 0;
  gScaleMax1 = 500;
  gScaleMin2 = -25;
  gScaleMax2 = 25;
  LayOutAndPaint();
  const int x0 = gNumbersWindowLeft, half = 55;
  // Top labels sit one text height above the bar window, and bottom labels sit 2 pixels below the
  // bar's lower edge.
  const int top = gBarWindowTop - gTextHeight, bottom = gBarWindowTop + 2 + gBarHeight;
  const int w500 = Reg(L"500mS/m"), w0 = Reg(L"0mS/m");
  ExpectAt(L"500mS/m", x0 - (w500 > half ? 10 : 0) + (half - w500) / 2, top);
  ExpectAt(L"0mS/m", x0 - (w0 > half ? 10 : 0) + (half - w0) / 2, bottom);
  ExpectAt(L"25ppt", half + x0 + 2 + (half - Reg(L"25ppt")) / 2, top);
  ExpectAt(L"-25ppt", half + x0 + 2 + (half - Reg(L"-25ppt")) / 2, bottom);
}

// Only the first bar's label gets the 10-pixel shift; the second bar's expected position keeps the
// plain centring even for a seven-digit value.
TEST(Captions, WideFirstBarLabelMovesTenPixelsLeft) {
  CreateLoggingScreen({PRODUCT_RA31, 1280, 800});
  gScaleMax1 = 1234567;
  gScaleMax2 = 1234567;
  LayOutAndPaint();
  const int x0 = gNumbersWindowLeft, half = 55;
  const int w = Reg(L"1234567mS/m");
  // Guards the test's premise: if the font made the label fit in 55 pixels, the shift would not be
  // exercised.
  ASSERT_GT(w, half);
  ExpectAt(L"1234567mS/m", x0 - 10 + (half - w) / 2, gBarWindowTop - gTextHeight);
  ExpectAt(L"1234567ppt", half + x0 + 2 + (half - Reg(L"1234567ppt")) / 2, gBarWindowTop - gTextHeight);
}

// With one bar, both labels are centred over the full 110-pixel width, carry one decimal and a
// spaced unit, and the bottom label sits right at the bar's lower edge with no 2-pixel gap.
TEST(Captions, SingleBarProductsPutTheBottomLabelAtTheBarsEdge) {
  CreateLoggingScreen({PRODUCT_RI61DI2, 1280, 800});
  gScaleMin1 = 0;
  gScaleMax1 = 2000;
  LayOutAndPaint();
  ExpectAt(L"2000.0 mV", gNumbersWindowLeft + (110 - Reg(L"2000.0 mV")) / 2, gBarWindowTop - gTextHeight);
  ExpectAt(L"0.0 mV", gNumbersWindowLeft + (110 - Reg(L"0.0 mV")) / 2, gBarWindowTop + gBarHeight);
}

// In portrait the MG601's maximum label is drawn twice: once centred over the bar panel and once
// centred over the profile plot. Every exact match is counted, so a third copy also fails.
TEST(Captions, PortraitRepeatsTheSingleBarLabelsOverTheProfile) {
  CreateLoggingScreen({PRODUCT_MG601, 800, 1280});
  gScaleMin1 = -10;
  gScaleMax1 = 10;
  LayOutAndPaint();
  int copies = 0;
  for (const plat::DrawnText& t : ScreenTexts())
    if (t.text == L"10.0 nT/m") {
      ++copies;
      EXPECT_TRUE(t.rect.left == gBarWindowLeft + (gBarPanelWidth - Reg(L"10.0 nT/m")) / 2 ||
                  t.rect.left == gProfileLeft + (gProfilePlotWidth - Reg(L"10.0 nT/m")) / 2);
    }
  EXPECT_EQ(copies, 2);
  // The gradient caption's top is 70% of the numbers panel height, truncated by the cast, below
  // the numbers window's top.
  ExpectAt(L"Gradient [nT/m]", gGradientLabelRect.left,
           static_cast<int>(gNumbersPanelHeight * 0.7) + gNumbersWindowTop);
}

// With the instrument off, three fixed rows replace the status rows at the panel's left edge,
// "Instrument" is bold, and no drawn text may contain the scale value 500.
TEST(Captions, InstrumentDisabledShowsGpsOnlyRowsAndNoScales) {
  for (int product : {PRODUCT_RI61DI2, PRODUCT_RA31, PRODUCT_DI34}) {
    CreateLoggingScreen({product, 1280, 800});
    gInstrumentEnabled = 0;
    gScaleMax1 = 500;
    LayOutAndPaint();
    const plat::DrawnText instrument = FindText(L"Instrument");
    EXPECT_EQ(instrument.weight, 700);
    ExpectAt(L"Instrument", gNumbersWindowLeft, gStatusFieldRects[STATUS_MODE].top);
    ExpectAt(L"Disabled", gNumbersWindowLeft, gStatusFieldRects[STATUS_BATTERY].top);
    ExpectAt(L"GXY Mode", gNumbersWindowLeft, gStatusFieldRects[STATUS_CURRENT].top);
    for (const plat::DrawnText& t : ScreenTexts()) EXPECT_EQ(t.text.find(L"500"), std::wstring::npos);
    // Destroys the frame, and with it the screen and its displays, before the next product's
    // screen is built.
    DestroyWindow(GetParent(gScreenLogWnd));
  }
}

// On the RA31 the dipole and component rows are indented 7 pixels. Component 2's long caption is
// wider than the 120 pixels checked below, so only the short form may appear.
TEST(Captions, StatusRowsOfTheRA31FamilyAndDI34) {
  CreateLoggingScreen({PRODUCT_RA31, 1280, 800});
  gDipoleMode = 0;
  gComponent = 2;
  LayOutAndPaint();
  const int x = gNumbersWindowLeft;
  ExpectAt(L"Selected for file :", x, gStatusFieldRects[STATUS_MODE].top);
  ExpectAt(L"Dipole: Vertical", x + 7, gStatusFieldRects[STATUS_BATTERY].top);
  // Too wide for the panel: the short form instead.
  ASSERT_GT(Reg(L"Component: Conductivity"), 120);
  ExpectAt(L"Comp.: Cond.", x + 7, gStatusFieldRects[STATUS_CURRENT].top);
  EXPECT_FALSE(HasText(L"Component: Conductivity"));
  DestroyWindow(GetParent(gScreenLogWnd));

  // Survey mode 2 shows the manual survey row and a sample-count row; survey mode 0 then shows the
  // dipole letter 'H' as "Horiz." and the spacing.
  CreateLoggingScreen({PRODUCT_DI34, 1280, 800});
  gSurveyMode = 2;
  gSamplesPerStation = 5;
  LayOutAndPaint();
  ExpectAt(L"Survey: Manual", gNumbersWindowLeft, gStatusFieldRects[STATUS_MODE].top);
  ExpectAt(L"   5  Readings", gNumbersWindowLeft, gStatusFieldRects[STATUS_BATTERY].top);
  gSurveyMode = 0;
  gDI34DipoleLetter = 'H';
  gDI34Spacing = 20;
  // Repaints without laying out again, so these rows follow changed settings at paint time alone.
  Repaint();
  ExpectAt(L"Dipole: Horiz.", gNumbersWindowLeft + 7, gStatusFieldRects[STATUS_BATTERY].top);
  ExpectAt(L"Sep:    20 m", gNumbersWindowLeft + 7, gStatusFieldRects[STATUS_CURRENT].top);
}

// The same RI61-RE2 labels are drawn in full at 1280x800 and as one-letter forms at 800x600, each
// at the left edge its layout computed.
TEST(Captions, RI61RE2LabelsShortenOnANarrowProfile) {
  struct Case {
    int width, height;
    const wchar_t *battery, *current;
  };
  const Case cases[] = {{1280, 800, L"Battery: ", L"Current: "}, {800, 600, L"B:", L"T:"}};
  for (const Case& c : cases) {
    CreateLoggingScreen({PRODUCT_RI61RE2, c.width, c.height});
    LayOutAndPaint();
    ExpectAt(c.battery, gRE2BatteryLabelLeft, gStatusFieldRects[STATUS_BATTERY].top);
    ExpectAt(c.current, gRE2CurrentLabelLeft, gStatusFieldRects[STATUS_CURRENT].top);
    DestroyWindow(GetParent(gScreenLogWnd));
  }
}

// Calibration level 2 draws a blue "ON" line at the calibration rectangle, while the dipole line
// is drawn in black at the dipole status field.
TEST(Captions, RI384CalibrationLineInBlueAndHorizontalDipole) {
  CreateLoggingScreen({PRODUCT_RI384, 1280, 800});
  gRI384CalibLevel = 2;
  LayOutAndPaint();
  const plat::DrawnText calib = FindText(L"Calib/Offset: ON");
  EXPECT_EQ(calib.color, RGB(0, 0, 255));
  EXPECT_EQ(calib.rect.left, gRI384CalibRect.left);
  const plat::DrawnText dipole = FindText(L"Dipole Mode: Horizontal");
  EXPECT_EQ(dipole.color, RGB(0, 0, 0));
  EXPECT_EQ(dipole.rect.left, gStatusFieldRects[STATUS_DIPOLE].left);
}

// The tilt panel starts 10 pixels right of the map window and 3 pixels below the bar. When tilt is
// disabled it is one caption with no value labels; when enabled the labels are chained with
// 10-pixel gaps.
TEST(Captions, RI61DI2TiltPanelFollowsTheTiltSetting) {
  CreateLoggingScreen({PRODUCT_RI61DI2, 1280, 800});
  gTiltEnabled = 0;
  LayOutAndPaint();
  ExpectAt(L"Tilt Meter: Disabled", gMapWindowLeft + gMapWindowWidth + 10, gBarWindowTop + gBarHeight + 3);
  EXPECT_FALSE(HasText(L"Roll:"));
  gTiltEnabled = 1;
  LayOutAndPaint();
  ExpectAt(L"Tilt Meter:", gMapWindowLeft + gMapWindowWidth + 10, gBarWindowTop + gBarHeight + 3);
  // For example, Roll's left edge is the map's right edge + 10 + the width of "Tilt Meter:" + 10,
  // and the first value rectangle starts another label width + 10 beyond it.
  const int roll = gMapWindowLeft + gMapWindowWidth + 10 + Reg(L"Tilt Meter:") + 10;
  ExpectAt(L"Roll:", roll, gBarWindowTop + gBarHeight + 3);
  EXPECT_EQ(gTiltValueRects[0].left, roll + Reg(L"Roll:") + 10);
  EXPECT_TRUE(HasText(L"Pitch:"));
}

// NMEA type 7 with the pseudo-GGA flag set shows the SLAM labels on the RI61-DI2 only; the DI34
// must draw none.
TEST(Captions, SlamLabelsOnlyForASlamSourceOnItsProducts) {
  for (int product : {PRODUCT_RI61DI2, PRODUCT_DI34}) {
    CreateLoggingScreen({product, 1280, 800});
    gNMEAType = 7;
    gSLAMPseudoGGA = 1;
    LayOutAndPaint();
    EXPECT_EQ(HasText(L"SLAM:"), product == PRODUCT_RI61DI2);
    if (product == PRODUCT_RI61DI2)
      ExpectAt(L"R:", gSLAMLabelRects[SLAM_LABEL_R].left, gSLAMLabelRects[SLAM_LABEL_R].top);
    DestroyWindow(GetParent(gScreenLogWnd));
  }
}

}  // namespace
