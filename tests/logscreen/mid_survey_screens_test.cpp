// The logging screen of every product in the middle of a survey line, on a
// landscape and a portrait screen: a hundred and fifty readings drawn through
// the live painters each product's reading handler calls (strip chart, bars,
// numbers), the speed bar at a walking speed and the map's channel title.
// The numbers panel's texts are shown whole inside it and the strip chart
// carries its lines; each screen is saved for the eye (logscreen_png/ in the
// build folder, "live_" pictures).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "common/app_globals.h"
#include "app/logscreen/logscreen.h"
#include "app/frame.h"
#include "common/product.h"
#include "displays/displays.h"
#include "instruments/shared/channel_values.h"
#include "instruments/ri61/ri61_di2_panel.h"
#include "instruments/sentence/cs21.h"
#include "instruments/ri38_4/ri384.h"
#include "logscreen_fixture.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

// A value of channel k at reading i that wanders over most of the range.
double Wandering(int i, int k, double min, double max) {
  return min + (max - min) * (0.5 + 0.4 * std::sin(0.08 * i + 1.1 * k));
}

void OnWindow(HWND hwnd, const std::function<void(HDC)>& draw) {
  HDC hdc = GetDC(hwnd);
  draw(hdc);
  ReleaseDC(hwnd, hdc);
}

// Ranges 1 and 2 for line k of the RA31-family chart: pairs of
// conductivity and in-phase (DI34-3: conductivity only).
bool SecondRange(int k) { return gProduct != PRODUCT_DI34 && (k / 2) % 2 == 1; }

void DrawRA31FamilyReading(int i) {
  double values[8];
  int32_t profile[8], bars1[DISPLAY_MAX_BARS], bars2[DISPLAY_MAX_BARS];
  for (int k = 0; k < 8; ++k) {
    const bool second = SecondRange(k);
    values[k] = second ? Wandering(i, k, gScaleMin2, gScaleMax2) : Wandering(i, k, gScaleMin1, gScaleMax1);
    profile[k] = second ? DisplayRow(values[k], gScaleMax2, gProfilePixelsPerUnit2)
                        : DisplayRow(values[k], gScaleMax1, gProfilePixelsPerUnit1);
    gChannelValid[k] = k < gProfileCurveCount;
  }
  for (int b = 0; b < gBarCount && b < DISPLAY_MAX_BARS; ++b) {
    bars1[b] = DisplayRow(Wandering(i, b, gScaleMin1, gScaleMax1), gScaleMax1, gBarPixelsPerUnit1);
    bars2[b] = DisplayRow(Wandering(i, b + 2, gScaleMin2, gScaleMax2), gScaleMax2, gBarPixelsPerUnit2);
  }
  OnWindow(gCurveWnd1, [&](HDC hdc) { ScrollRA31FamilyProfile(hdc, profile); });
  OnWindow(gBarQWnd, [&](HDC hdc) { DrawBarQGraph(hdc, bars1); });
  if (gProduct != PRODUCT_DI34) OnWindow(gBarIWnd, [&](HDC hdc) { DrawBarIGraph(hdc, bars2); });
  OnWindow(gNumbersWnd, [&](HDC hdc) {
    switch (gProduct) {
      case PRODUCT_RA31: DrawRA31Numbers(hdc, 0, 'V', 12345, values[0], values[2], 0); break;
      case PRODUCT_RI38: DrawRI38Numbers(hdc, 0, 'V', 12345, values[0], 1); break;
      case PRODUCT_DI34: DrawDI34Numbers(hdc, 0, 'V', 12345, values[0], 40); break;
      default: DrawRI38VI2Numbers(hdc, 'V', values[0], values[2], values[4], values[6]); break;
    }
  });
}

void DrawRI61DI2Reading(int i) {
  double channels[4];
  int32_t bars[4], profile[4];
  for (int k = 0; k < 4; ++k) {
    channels[k] = Wandering(i, k, gScaleMin1, gScaleMax1);
    bars[k] = DisplayRow(channels[k], gScaleMax1, gBarPixelsPerUnit1);
    profile[k] = DisplayRow(channels[k], gScaleMax1, gProfilePixelsPerUnit1);
  }
  DrawRI61Readings(channels, bars);
  DrawRI61Profile(profile);
}

// The RI61-RE2 with two sensors: a chart and a bar panel per sensor.
void DrawRI61RE2Reading(int i) {
  int32_t rowsA[3], rowsB[3], barsA[3], barsB[3];
  for (int k = 0; k < 3; ++k) {
    rowsA[k] = DisplayRow(Wandering(i, k, gScaleMin1, gScaleMax1), gScaleMax1, gProfilePixelsPerUnit1);
    rowsB[k] = DisplayRow(Wandering(i, k + 3, gScaleMin1, gScaleMax1), gScaleMax1, gProfilePixelsPerUnit1);
    barsA[k] = DisplayRow(Wandering(i, k, gScaleMin1, gScaleMax1), gScaleMax1, gBarPixelsPerUnit1);
    barsB[k] = DisplayRow(Wandering(i, k + 3, gScaleMin1, gScaleMax1), gScaleMax1, gBarPixelsPerUnit1);
  }
  HDC a = GetDC(gCurveWnd2), b = GetDC(gCurveWnd3);
  ScrollTwoProfileCharts(a, b, rowsA, rowsB);
  ReleaseDC(gCurveWnd2, a);
  ReleaseDC(gCurveWnd3, b);
  OnWindow(gBarQWnd, [&](HDC hdc) { DrawBarQGraph(hdc, barsA); });
  OnWindow(gBarIWnd, [&](HDC hdc) { DrawBarIGraph(hdc, barsB); });
}

// The bars of the two-panel products whose charts their own handlers draw.
void DrawTwoBarPanels(int i) {
  int32_t bars1[DISPLAY_MAX_BARS], bars2[DISPLAY_MAX_BARS];
  for (int b = 0; b < gBarCount && b < DISPLAY_MAX_BARS; ++b) {
    bars1[b] = DisplayRow(Wandering(i, b, gScaleMin1, gScaleMax1), gScaleMax1, gBarPixelsPerUnit1);
    bars2[b] = DisplayRow(Wandering(i, b + 4, gScaleMin2, gScaleMax2), gScaleMax2, gBarPixelsPerUnit2);
  }
  OnWindow(gBarQWnd, [&](HDC hdc) { DrawBarQGraph(hdc, bars1); });
  OnWindow(gBarIWnd, [&](HDC hdc) { DrawBarIGraph(hdc, bars2); });
}

// The RI38-4's reading as its handler shows it: the conductivity chart, the
// in-phase chart while the inversion panel is off, both bar windows and the
// numbers (which bring the inversion fields while that panel is shown).
void DrawRI384Reading(int i) {
  double values[RI384_SLOTS] = {};
  for (int k = 0; k < 4; ++k) {
    values[4 * k] = Wandering(i, k, gScaleMin1, gScaleMax1);
    values[4 * k + 2] = Wandering(i, k + 4, gScaleMin2, gScaleMax2);
  }
  int32_t profile[RI384_SLOTS], barQ[4], barI[4];
  ComputeRI384Pixels(values, profile, barQ, barI);
  gStationReadingIndex = 0;
  OnWindow(gCurveWnd2, [&](HDC hdc) { ScrollRI384Profile(hdc, profile, 0); });
  if (gInversionPanel == 0) OnWindow(gCurveWnd3, [&](HDC hdc) { ScrollRI384Profile(hdc, profile, 2); });
  OnWindow(gBarQWnd, [&](HDC hdc) { DrawBarQGraph(hdc, barQ); });
  OnWindow(gBarIWnd, [&](HDC hdc) { DrawBarIGraph(hdc, barI); });
  OnWindow(gNumbersWnd, [&](HDC hdc) {
    DrawRI384Numbers(hdc, 'V', values[0], values[4], values[8], values[12], values[2], values[6], values[10],
                     values[14]);
  });
}

// The CS-21's bars, numbers and attitude: the status values and the
// indicator as its handler draws them (the indicator only where the
// layout gave it room).
void DrawCS21Reading(int i) {
  DrawTwoBarPanels(i);
  OnWindow(gNumbersWnd, [&](HDC hdc) {
    DrawCS21Numbers(hdc, '1', Wandering(i, 0, 0, 1000), Wandering(i, 1, -30, 30), Wandering(i, 2, 0, 1000),
                    Wandering(i, 3, -30, 30));
  });
  const double pitch = Wandering(i, 4, -20, 20), roll = Wandering(i, 5, -20, 20);
  OnWindow(gScreenLogWnd, [&](HDC hdc) {
    DrawCS21AttitudeNumbers(hdc, 'A', 12.6, 21.5, pitch, roll);
    if (gPanelIndent > 4)
      DrawAttitudeIndicator(hdc, gIndicatorTop + gPanelIndent, gIndicatorLeft + gPanelIndent, gPanelIndent - 4,
                            pitch / 5.0, roll / 5.0);
  });
}

// The window a product's strip chart is drawn in here, or none.
HWND ChartWindow() {
  switch (gProduct) {
    case PRODUCT_RI61DI2:
    case PRODUCT_RA31:
    case PRODUCT_RI38:
    case PRODUCT_DI34:
    case PRODUCT_RI38VI2:
      return gCurveWnd1;
    case PRODUCT_RI61RE2:
    case PRODUCT_RI384:
      return gCurveWnd2;
    default:
      return nullptr;
  }
}

void DrawReading(int i) {
  switch (gProduct) {
    case PRODUCT_RI61DI2: DrawRI61DI2Reading(i); break;
    case PRODUCT_RI61RE2: DrawRI61RE2Reading(i); break;
    case PRODUCT_RA31:
    case PRODUCT_RI38:
    case PRODUCT_DI34:
    case PRODUCT_RI38VI2: DrawRA31FamilyReading(i); break;
    case PRODUCT_RI384: DrawRI384Reading(i); break;
    case PRODUCT_CS21: DrawCS21Reading(i); break;
    default: break;
  }
}

void PaintMidSurvey(const ScreenCase& c) {
  PaintScreenWithSampleValues(c);
  // The product's lines, colours and bar tables, as the program starts.
  // The ranges and the component stay those the screen's labels show.
  const double ranges[4] = {gScaleMin1, gScaleMax1, gScaleMin2, gScaleMax2};
  const int component = gComponent, dipoleMode = gDipoleMode;
  ApplyProductDefaults();
  InitDisplayScales();
  gComponent = component;
  gDipoleMode = dipoleMode;
  gScaleMin1 = ranges[0];
  gScaleMax1 = ranges[1];
  gScaleMin2 = ranges[2];
  gScaleMax2 = ranges[3];
  CreateChannelPens(1);
  if (gProduct == PRODUCT_RI61RE2) gSensorCount = 1;
  gLoggingState = LOG_LOGGING;
  gColorMapView = 1;
  RecomputeDisplayScales();
  gStripChartStarted = gBars1Drawn = gBars2Drawn = 0;
  for (int& first : gStripFirstPoint) first = 0;
  RefreshDisplayWindows();
  OnWindow(gNumbersWnd, [](HDC hdc) { DrawNumbersLabels(hdc); });
  for (int i = 0; i < 150; ++i) DrawReading(i);
  // A walking pace on the speed bar's scale, and the map's title.
  OnWindow(gSpeedWnd, [](HDC hdc) {
    DrawSpeedBar(hdc, static_cast<int>((gSpeedScaleMax - 1.4) * gSpeedPixelsPerUnit));
  });
  OnWindow(gScreenLogWnd, [](HDC hdc) { DrawMapChannelTitle(hdc); });
}

HFONT FontOf(const plat::DrawnText& t) {
  static std::map<std::tuple<std::wstring, int, int, bool>, HFONT> fonts;
  HFONT& font = fonts[{t.face, t.height, t.weight, t.italic}];
  if (!font) font = CreateFontW(t.height, 0, 0, 0, t.weight, t.italic, 0, 0, 0, 0, 0, 0, 0, t.face.c_str());
  return font;
}

std::string Describe(const plat::DrawnText& t) {
  std::ostringstream s;
  s << '"' << Narrow(t.text) << "\" [" << t.rect.left << "," << t.rect.top << "," << t.rect.right << ","
    << t.rect.bottom << "]";
  return s.str();
}

// Every text of the numbers panel lies inside it, uncut by its edges.
void CheckNumbersPanel() {
  RECT client;
  GetClientRect(gNumbersWnd, &client);
  for (const plat::DrawnText& t : plat::GetWindowTexts(gNumbersWnd)) {
    if (t.text.find_first_not_of(L' ') == std::wstring::npos) continue;
    EXPECT_GE(t.rect.left, 0) << Describe(t);
    EXPECT_LE(t.rect.bottom, client.bottom) << Describe(t) << " below the panel's " << client.bottom;
    HDC hdc = GetDC(gNumbersWnd);
    HGDIOBJ old = SelectObject(hdc, FontOf(t));
    SIZE size{};
    GetTextExtentPoint32W(hdc, t.text.c_str(), static_cast<int>(t.text.size()), &size);
    SelectObject(hdc, old);
    ReleaseDC(gNumbersWnd, hdc);
    EXPECT_GE(t.rect.right - t.rect.left, size.cx) << Describe(t) << " is cut short by the panel's edge";
  }
}

// The chart carries coloured lines: pixels neither white nor the grid's.
void CheckChartLines() {
  HWND chart = ChartWindow();
  if (!chart) return;
  RECT client;
  GetClientRect(chart, &client);
  HDC hdc = GetDC(chart);
  int coloured = 0;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; x += 2) {
      const COLORREF p = GetPixel(hdc, x, y);
      coloured += p != RGB(255, 255, 255) && p != RGB(192, 192, 192);
    }
  ReleaseDC(chart, hdc);
  EXPECT_GT(coloured, 100) << "coloured pixels of the strip chart";
}

class MidSurveyScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(MidSurveyScreens, LiveDisplaysInLandscapeAndPortrait) {
  for (const SIZE screen : {SIZE{1280, 800}, SIZE{800, 1280}}) {
    ScreenCase c = GetParam();
    c.width = static_cast<int>(screen.cx);
    c.height = static_cast<int>(screen.cy);
    SCOPED_TRACE(ScreenCaseName(c));
    PaintMidSurvey(c);
    CheckNumbersPanel();
    CheckChartLines();
    EXPECT_TRUE(SaveScreenPng("live_" + ScreenCaseName(c)));
    DestroyWindow(GetParent(gScreenLogWnd));
  }
}

// The RI38-4 and CS-21 with the inversion panel shown, on the smallest
// landscape screen and a wide one.
TEST(MidSurveyScreensInversionPanel, OnSmallAndWideLandscapeScreens) {
  for (const ScreenCase& product :
       {ScreenCase{PRODUCT_RI384, "ri384_inversion", 0, 0, 1}, ScreenCase{PRODUCT_CS21, "cs21_inversion", 0, 0, 1}})
  for (const SIZE screen : {SIZE{800, 600}, SIZE{1280, 800}}) {
    ScreenCase c = product;
    c.width = static_cast<int>(screen.cx);
    c.height = static_cast<int>(screen.cy);
    c.inversionPanel = 1;
    SCOPED_TRACE(ScreenCaseName(c));
    PaintMidSurvey(c);
    CheckNumbersPanel();
    CheckChartLines();
    EXPECT_TRUE(HasText(L"INV: Th 0.95 "));
    EXPECT_TRUE(SaveScreenPng("live_" + ScreenCaseName(c)));
    DestroyWindow(GetParent(gScreenLogWnd));
  }
}

// The bars of one window, read back: each run of columns that carries a
// bar's colour, with the rows it colours.
struct BarRun {
  int columns;
  int height;
};
std::vector<BarRun> BarRuns(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  HDC hdc = GetDC(window);
  std::vector<BarRun> runs;
  bool inRun = false;
  for (int x = 0; x < client.right; ++x) {
    int coloured = 0;
    for (int y = 0; y < client.bottom; ++y) {
      const COLORREF p = GetPixel(hdc, x, y);
      coloured += p != RGB(255, 255, 255) && p != RGB(192, 192, 192) && p != CLR_INVALID;
    }
    // The window's edge and the grid's ends colour a few pixels at most.
    const bool bar = coloured > 4;
    if (bar && !inRun) runs.push_back({0, 0});
    if (bar) {
      ++runs.back().columns;
      runs.back().height = std::max(runs.back().height, coloured);
    }
    inRun = bar;
  }
  ReleaseDC(window, hdc);
  return runs;
}

// The RI38-4 and CS-21 show their four coils as four bars in each bar
// window, on portrait screens as on landscape ones: four readings of
// different size give four bars of four heights.
TEST(MidSurveyScreensBars, FourBarsAWindowInEveryShape) {
  for (const ScreenCase& product : {ScreenCase{PRODUCT_RI384, "ri384", 0, 0, 1}, ScreenCase{PRODUCT_CS21, "cs21", 0, 0, 1}})
    for (const SIZE screen : {SIZE{1280, 800}, SIZE{600, 1024}, SIZE{800, 1280}}) {
      ScreenCase c = product;
      c.width = static_cast<int>(screen.cx);
      c.height = static_cast<int>(screen.cy);
      SCOPED_TRACE(ScreenCaseName(c));
      PaintMidSurvey(c);
      ASSERT_EQ(gBarCount, 4);
      int32_t barQ[4], barI[4];
      const double share[4] = {0.1, 0.3, 0.65, 0.95};
      for (int k = 0; k < 4; ++k) {
        barQ[k] = DisplayRow(gScaleMin1 + share[k] * (gScaleMax1 - gScaleMin1), gScaleMax1, gBarPixelsPerUnit1);
        barI[k] = DisplayRow(gScaleMin2 + share[k] * (gScaleMax2 - gScaleMin2), gScaleMax2, gBarPixelsPerUnit2);
      }
      gBars1Drawn = gBars2Drawn = 0;
      OnWindow(gBarQWnd, [&](HDC hdc) { DrawBarQGraph(hdc, barQ); });
      OnWindow(gBarIWnd, [&](HDC hdc) { DrawBarIGraph(hdc, barI); });
      for (HWND window : {gBarQWnd, gBarIWnd}) {
        const std::vector<BarRun> runs = BarRuns(window);
        ASSERT_EQ(runs.size(), 4u) << (window == gBarQWnd ? "conductivity" : "in-phase") << " bars";
        for (size_t i = 0; i < runs.size(); ++i) {
          EXPECT_GE(runs[i].columns, gBarWidth) << "bar " << i;
          for (size_t j = i + 1; j < runs.size(); ++j) EXPECT_NE(runs[i].height, runs[j].height) << i << "," << j;
        }
      }
      EXPECT_TRUE(SaveScreenPng("bars_" + ScreenCaseName(c)));
      DestroyWindow(GetParent(gScreenLogWnd));
    }
}

INSTANTIATE_TEST_SUITE_P(Products, MidSurveyScreens, ::testing::ValuesIn(AllProducts()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.productName; });

}  // namespace
