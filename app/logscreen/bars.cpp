// The product step of the screen layout: which bar windows a product shows,
// how wide its bars are and where each starts, and which profile windows it
// adds. Bar arithmetic keeps the bar unit real and truncates where a pixel is
// taken, so the bars fill their window evenly.
#include <algorithm>

#include "app/logscreen/layout.h"
#include "app/logscreen/layout_internal.h"
#include "app/logscreen/neighbours.h"
#include "settings/settings.h"

namespace {

enum BarWindows { BARS_DECAY, BARS_Q_AND_I, BARS_Q_FULL };
enum BarRule { RULE_A, RULE_B, RULE_SAME };
enum Profiles { PROFILE_FIRST, PROFILE_SECOND_FULL, PROFILE_HALVES };

struct ProductBars {
  BarWindows windows;
  int divisions;  // d
  int width;      // m: bar width in bar units
  int first;      // f: first bar's left in bar units
  int count;
  BarRule rule;
  Profiles profiles;
};

ProductBars BarsOfProduct(bool portrait) {
  const bool twoSensors = gSensorCount != 0;
  switch (gProduct) {
    case PRODUCT_MG601:
      return twoSensors ? ProductBars{BARS_Q_AND_I, 16, 10, 3, 1, RULE_A, PROFILE_HALVES}
                        : ProductBars{BARS_DECAY, 16, 10, 3, 1, RULE_A, PROFILE_SECOND_FULL};
    case PRODUCT_RI61RE2:
      return twoSensors ? ProductBars{BARS_Q_AND_I, 16, 4, 1, 3, RULE_A, PROFILE_HALVES}
                        : ProductBars{BARS_DECAY, 16, 4, 1, 3, RULE_A, PROFILE_SECOND_FULL};
    case PRODUCT_RI61DI2:
      return {BARS_DECAY, 21, 4, 1, 4, RULE_A, PROFILE_FIRST};
    case PRODUCT_DI34:
      return {BARS_Q_FULL, 21, 15, 3, 7, RULE_SAME, PROFILE_FIRST};
    case PRODUCT_RI38VI2:
      return {BARS_Q_AND_I, 21, 4, 1, 4, RULE_B, PROFILE_FIRST};
    case PRODUCT_RI384:
    case PRODUCT_CS21:
      // Four coils, four bars a window in both shapes (the bar panel is as
      // wide in portrait as in landscape).
      return {BARS_Q_AND_I, 21, 4, 1, 4, RULE_B, PROFILE_HALVES};
    default:  // RA31-VE2 and RI38
      return {BARS_Q_AND_I, 21, 9, 1, 2, RULE_A, PROFILE_FIRST};
  }
}

void PlaceBarWindows(BarWindows windows) {
  const int B = gBarPanelWidth;
  switch (windows) {
    case BARS_DECAY:
      PlaceChild(gDecayWnd, gBarWindowLeft, gBarWindowTop, B, gBarHeight, true);
      break;
    case BARS_Q_FULL:
      PlaceChild(gBarQWnd, gBarWindowLeft, gBarWindowTop, B, gBarHeight, true);
      break;
    case BARS_Q_AND_I: {
      const int half = (B - 2) / 2;
      PlaceChild(gBarQWnd, gBarWindowLeft, gBarWindowTop, half, gBarHeight, true);
      PlaceChild(gBarIWnd, gBarWindowLeft + half + 2, gBarWindowTop, half, gBarHeight, true);
      break;
    }
  }
}

void SetBarGeometry(const ProductBars& bars) {
  const double base = bars.windows == BARS_Q_AND_I ? (gBarPanelWidth - 2) / 2.0 : gBarPanelWidth;
  const double unit = (base - 2) / bars.divisions;
  gBarWidth = TruncToPixel(bars.width * unit + 0.5);
  gBarLevelStep = gBarWidth;
  int left = TruncToPixel(bars.first * unit + 0.5);
  for (int i = 0; i < bars.count; ++i) {
    gBarLeft[i] = left;
    if (bars.rule == RULE_A)
      left = TruncToPixel(left + bars.width * unit + unit + 0.5);
    else if (bars.rule == RULE_B)
      left = TruncToPixel((left + gBarWidth) + unit + 0.5);
  }
  // Bars beyond the product's count get no slot: the painters leave them
  // out rather than draw them over another bar.
  for (int i = std::max(bars.count, 0); i < 8; ++i) gBarLeft[i] = -1;
  if (gProduct == PRODUCT_DI34) gBarBaseY = gBarPanelWidth;
}

void PlaceProfileHalves(bool portrait) {
  const int height = portrait ? gCurve1PlotHeight : gCurveWindowHeight;
  const int top = portrait ? gProfileTop : 20;
  gCurve2PlotHeight = height / 2 - 2;
  // The RI38-4's and CS-21's halves are their only profiles: the first
  // plot's height is theirs.
  if (gProduct == PRODUCT_RI384 || gProduct == PRODUCT_CS21) gCurve1PlotHeight = gCurve2PlotHeight;
  int left = gProfileLeft;
  int width = gProfilePlotWidth;
  if (gProduct == PRODUCT_CS21) {
    // The attitude indicator and its status rows stand left of the strip
    // charts where there is room, else in their band under the speed bar.
    // The gap between map and profile only counts while the map is shown.
    const int mapGap = !portrait && gMapVisible == 1 ? gProfileLeft - gMapWindowLeft - gMapWindowWidth : 0;
    const int room = std::max(gProfilePlotWidth - mapGap, 0);
    int box = 0;
    if (gAttitudeBand.bottom > gAttitudeBand.top)
      PlaceAttitudeInBand();
    else if (AttitudeFitsBesideCharts(room, gCurveWindowHeight))
      box = PlaceAttitudeBesideCharts(top, room) + mapGap;
    else
      PlaceAttitudeNowhere();
    gChartWidth = gProfilePlotWidth - box;
    left = gProfileLeft + box;
    width = gChartWidth;
  }
  PlaceChild(gCurveWnd2, left, top, width, gCurve2PlotHeight, true);
  PlaceChild(gCurveWnd3, left, top + gCurve2PlotHeight + 4, width, gCurve2PlotHeight, true);
}

}  // namespace

void PlaceProductBarsAndProfiles(bool portrait) {
  const ProductBars bars = BarsOfProduct(portrait);
  PlaceBarWindows(bars.windows);
  SetBarGeometry(bars);
  switch (bars.profiles) {
    case PROFILE_FIRST:
      break;
    case PROFILE_SECOND_FULL: {
      const int height = portrait ? gCurve1PlotHeight : gCurveWindowHeight;
      gCurve2PlotHeight = height;
      PlaceChild(gCurveWnd2, gProfileLeft, portrait ? gProfileTop : 20, gProfilePlotWidth, height, true);
      break;
    }
    case PROFILE_HALVES:
      PlaceProfileHalves(portrait);
      break;
  }
  gBarPlotHeight = gBarHeight;
}
