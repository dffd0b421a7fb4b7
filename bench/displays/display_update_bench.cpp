// One reading's whole display update on a laid-out logging screen of
// 1280x800, while logging: the numbers panel, the bars and the profile strip
// chart, each on its own window's device context as the reading handlers
// draw them. The target is well under the 55 ms between two readings of the
// fastest instrument: under 100 microseconds.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>

#include "common/app_globals.h"
#include "app/logscreen/logscreen.h"
#include "displays/displays.h"
#include "instruments/shared/channel_values.h"
#include "instruments/ri61/ri61_di2_panel.h"
#include "logscreen_fixture.h"
#include "settings/settings.h"

namespace {

const bool gHeadless = (setenv("ZOZOZ_HEADLESS", "1", 1), true);

void StartLoggingScreen(int product) {
  CreateLoggingScreen({product, 1280, 800});
  LayOutAndPaint();
  RecomputeDisplayScales();
  gLoggingState = LOG_LOGGING;
  gStripChartStarted = gBars1Drawn = gBars2Drawn = 0;
  for (int& first : gStripFirstPoint) first = 0;
}

// A value of channel k at reading i that wanders over most of the range,
// so bars grow and shrink by varying amounts.
double Wandering(int i, int k, double min, double max) {
  return min + (max - min) * (0.5 + 0.45 * std::sin(0.07 * i + 1.3 * k));
}

void BM_RI61DI2ReadingDisplayUpdate(benchmark::State& state) {
  StartLoggingScreen(PRODUCT_RI61DI2);
  int i = 0;
  for (auto _ : state) {
    double channels[4];
    int32_t bars[4], profile[4];
    for (int k = 0; k < 4; ++k) {
      channels[k] = Wandering(i, k, gScaleMin1, gScaleMax1);
      bars[k] = DisplayRow(channels[k], gScaleMax1, gBarPixelsPerUnit1);
      profile[k] = DisplayRow(channels[k], gScaleMax1, gProfilePixelsPerUnit1);
    }
    DrawRI61Readings(channels, bars);
    DrawRI61Profile(profile);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
  DestroyWindow(GetParent(gScreenLogWnd));
}
BENCHMARK(BM_RI61DI2ReadingDisplayUpdate);

// The RA31-VE2: conductivity and in-phase of the vertical dipole, two bar
// panels, the four-line strip chart and the numbers panel.
void BM_RA31ReadingDisplayUpdate(benchmark::State& state) {
  StartLoggingScreen(PRODUCT_RA31);
  for (int k = 0; k < 4; ++k) gChannelValid[k] = 1;
  int i = 0;
  for (auto _ : state) {
    double values[4];
    int32_t rows1[4], rows2[4], profile[4];
    for (int k = 0; k < 4; ++k) {
      const bool range2 = k >= 2;
      values[k] = range2 ? Wandering(i, k, gScaleMin2, gScaleMax2) : Wandering(i, k, gScaleMin1, gScaleMax1);
      profile[k] = range2 ? DisplayRow(values[k], gScaleMax2, gProfilePixelsPerUnit2)
                          : DisplayRow(values[k], gScaleMax1, gProfilePixelsPerUnit1);
    }
    for (int b = 0; b < gBarCount; ++b) {
      rows1[b] = DisplayRow(values[b], gScaleMax1, gBarPixelsPerUnit1);
      rows2[b] = DisplayRow(values[2 + b], gScaleMax2, gBarPixelsPerUnit2);
    }
    HDC numbers = GetDC(gNumbersWnd);
    DrawRA31Numbers(numbers, 0, 'V', 10, values[0], values[2], 0);
    ReleaseDC(gNumbersWnd, numbers);
    HDC barQ = GetDC(gBarQWnd);
    DrawBarQGraph(barQ, rows1);
    ReleaseDC(gBarQWnd, barQ);
    HDC barI = GetDC(gBarIWnd);
    DrawBarIGraph(barI, rows2);
    ReleaseDC(gBarIWnd, barI);
    HDC curve = GetDC(gCurveWnd1);
    ScrollRA31FamilyProfile(curve, profile);
    ReleaseDC(gCurveWnd1, curve);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
  DestroyWindow(GetParent(gScreenLogWnd));
}
BENCHMARK(BM_RA31ReadingDisplayUpdate);

}  // namespace
