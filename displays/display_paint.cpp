// The one paint handler of the live display windows. Whichever of them is to
// be painted, every live panel of the product is painted in a fixed order:
// profile grids, bar panels, numbers labels, speed bar. Each panel paints
// only where it was invalid, so a panel nobody covered keeps its pixels,
// live curves included.
#include "common/app_globals.h"
#include "common/product.h"
#include "displays.h"
#include "field_shown.h"
#include "instruments/sentence/mg601.h"
#include "settings/settings.h"

namespace {

// The windows painted by this call, so that the one that received the
// message is validated even when the product does not use it.
struct PaintedSet {
  HWND windows[12];
  int count = 0;
  bool Has(HWND w) const {
    for (int i = 0; i < count; ++i)
      if (windows[i] == w) return true;
    return false;
  }
};

bool Enabled() { return gInstrumentEnabled > 0; }

// Paints one window with a painter; without the instrument the window is
// only validated.
template <typename Painter>
void PaintWindow(PaintedSet* set, HWND hwnd, bool enabled, Painter paint) {
  if (!hwnd) return;
  if (set->count < 12) set->windows[set->count++] = hwnd;
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (hdc && enabled) paint(hdc);
  EndPaint(hwnd, &ps);
}

void PaintProfiles(PaintedSet* set) {
  switch (gProduct) {
    case PRODUCT_RI61RE2:
    case PRODUCT_MG601:
    case PRODUCT_RI384:
    case PRODUCT_CS21: {
      auto range1 = [](HDC hdc) { DrawCurveGridLines(hdc, gScaleMin1, gScaleMax1); };
      PaintWindow(set, gCurveWnd2, Enabled(), range1);
      // The second chart of the RI38-4 and CS-21 shows the in-phase range.
      if (gProduct == PRODUCT_RI384 || gProduct == PRODUCT_CS21)
        PaintWindow(set, gCurveWnd3, Enabled(), [](HDC hdc) { DrawCurve2GridLines(hdc, gScaleMin2, gScaleMax2); });
      else if (gSensorCount == 1)
        PaintWindow(set, gCurveWnd3, Enabled(), range1);
      break;
    }
    default:
      PaintWindow(set, gCurveWnd1, Enabled(), [](HDC hdc) {
        if (gProfileSecondComponent)
          DrawCurveGridLines(hdc, gScaleMin2, gScaleMax2);
        else
          DrawCurveGridLines(hdc, gScaleMin1, gScaleMax1);
      });
      break;
  }
}

void PaintBarQ(PaintedSet* set) {
  PaintWindow(set, gBarQWnd, Enabled(), [](HDC hdc) {
    if (gBars2Drawn) DrawBarQLevels(hdc);
    DrawBarQFrame(hdc, gBarBaseY);
  });
}

void PaintBarI(PaintedSet* set) {
  PaintWindow(set, gBarIWnd, Enabled(), [](HDC hdc) {
    if (gBars1Drawn) DrawBarILevels(hdc);
    DrawBarIFrame(hdc);
  });
}

// The single bar panel of the RI61 family and the one-sensor MG601.
void PaintSinglePanel(PaintedSet* set, int bars) {
  PaintWindow(set, gDecayWnd, Enabled(), [bars](HDC hdc) {
    if (gStripChartStarted == 1) {
      if (gProduct == PRODUCT_MG601)
        DrawMG601Bars(hdc);
      else
        DrawBarRectangles(hdc, bars);
    }
    DrawBarGridLines(hdc, 0);
  });
}

void PaintBars(PaintedSet* set) {
  switch (gProduct) {
    case PRODUCT_MG601:
    case PRODUCT_RI61RE2:
      if (gSensorCount != 0) {
        PaintBarQ(set);
        PaintBarI(set);
      } else {
        PaintSinglePanel(set, 3);
      }
      break;
    case PRODUCT_RI61DI2:
      PaintSinglePanel(set, 4);
      break;
    case PRODUCT_DI34:
      PaintBarQ(set);
      break;
    default:
      PaintBarQ(set);
      PaintBarI(set);
      break;
  }
}

bool HasNumbersLabels() {
  return gProduct == PRODUCT_MG601 || gProduct == PRODUCT_RI61RE2 || gProduct == PRODUCT_RI61DI2 ||
         gProduct == PRODUCT_RI38VI2 || gProduct == PRODUCT_CS21;
}

}  // namespace

LRESULT DisplayWndOnPaint(HWND hwnd, UINT, WPARAM, LPARAM) {
  // The erase may have taken any field of the panels.
  ForgetFieldsShown();
  PaintedSet set;
  PaintProfiles(&set);
  PaintBars(&set);
  // The other products' reading handlers draw their panel whole.
  PaintWindow(&set, gNumbersWnd, Enabled() && HasNumbersLabels(), [](HDC hdc) { DrawNumbersLabels(hdc); });
  PaintWindow(&set, gSpeedWnd, true, [](HDC hdc) { DrawSpeedBar(hdc, gSpeedBarWidth); });
  // A window of another layout that asked to be painted is validated too,
  // or it would be asked again for ever.
  if (!set.Has(hwnd)) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
  }
  return 0;
}
