// Drawing calls the reading handlers and the GPS handler make for each
// reading: bars, profiles, strip charts, numbers panels and the speed bar.
// Nothing is drawn yet; each keeps the redraw state its callers rely on, so
// a reset flag is consumed by the first drawing after it.
#include "displays.h"

void DrawBars(HDC, const int32_t*, int) { gBars1Drawn = 1; }
void DrawBarQGraph(HDC, const int32_t*) { gBars2Drawn = 1; }
void DrawBarIGraph(HDC, const int32_t*) { gBars1Drawn = 1; }
void DrawProfileBitmap(HDC, int32_t, int32_t, int32_t, int32_t) { gStripChartStarted = 1; }

namespace {

void StripChartStep(int firstChannel, int count) {
  gStripChartStarted = 1;
  for (int i = firstChannel; i < firstChannel + count && i < STRIP_CHART_CHANNELS; ++i) gStripFirstPoint[i] = 1;
}

}  // namespace

void ScrollProfileChart(HDC, const int32_t*) { StripChartStep(0, 3); }
void ScrollTwoProfileCharts(HDC, HDC, const int32_t*, const int32_t*) { StripChartStep(0, 6); }
void ScrollRA31FamilyProfile(HDC, const int32_t*) { StripChartStep(0, 8); }

void DrawNumbersLabels(HDC) {}
void DrawNumbersValues(HDC, double, double, double, double) {}
void DrawRA31Numbers(HDC, int, char, int16_t, double, double, int) {}
void DrawDI34Numbers(HDC, int, char, int16_t, double, int) {}
void DrawRI38Numbers(HDC, int, char, int16_t, double, int) {}
void DrawRI38VI2Numbers(HDC, char, double, double, double, double) {}
void DrawChannelIndicator(HDC) {}
void DrawMapChannelTitle(HDC) {}
void DrawSpeedBar(HDC, int) {}
