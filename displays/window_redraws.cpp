// Whole-window redraws: the live display windows and the profile with its
// history from the data file. The history reload comes with the profile
// readers; until then the windows are only repainted.
#include "app/app_globals.h"
#include "app/product.h"
#include "displays.h"

namespace {

void Repaint(HWND hwnd) {
  if (!hwnd) return;
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
}

}  // namespace

void RefreshDisplayWindows() {
  if (gProduct >= 0) {
    Repaint(gBarQWnd);
    Repaint(gBarIWnd);
  } else {
    Repaint(gDecayWnd);
  }
}

void RedrawProfileByProduct() { Repaint(gCurveWnd1); }

void ReloadRI61DI2Profile(HWND curveWnd) { Repaint(curveWnd); }
void ReloadRA31FamilyProfile(HWND curveWnd) { Repaint(curveWnd); }
