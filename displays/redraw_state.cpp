// What the displays remember between readings, so that a survey start, a
// stop, a change of layout or scale or a calibration can make the next
// drawing start afresh.
#include "displays.h"

int gStripChartStarted = 0;
int gBars1Drawn = 0;
int gBars2Drawn = 0;
int gBarLastTop[DISPLAY_MAX_BARS] = {-1, -1, -1, -1, -1, -1, -1, -1};
int gStripFirstPoint[STRIP_CHART_CHANNELS];
double gSpeedPixelsPerUnit = 1.0;
double gSpeedScaleMin = 0.0;

void StartStripLinesAfresh() {
  for (int& first : gStripFirstPoint) first = 0;
}

void StartStripChartsAfresh() {
  StartStripLinesAfresh();
  gStripChartStarted = 0;
}
