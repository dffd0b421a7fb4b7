// The fields of the RI38-4 and CS-21 inversion panel: on a wide landscape
// screen with the map shown, T1 and T2 on the top line over the profiles and
// the other five in the band under them; elsewhere the screen layout keeps
// rows of their own free (under the speed bar, or under the profiles with
// the map hidden) and the seven fields follow one another along those rows.
#include <algorithm>

#include "app/logscreen/layout.h"
#include "app/logscreen/layout_internal.h"
#include "app/logscreen/neighbours.h"
#include "settings/settings.h"

RECT gInversionBand;

namespace {

constexpr int kFields = 7;

// Each field as wide as the widest text it is drawn with, in the font the
// numbers painter draws it in.
void MeasureFields(HDC hdc, int widths[kFields]) {
  const int t = MeasureText(hdc, gFontPanelBold, L"T1:999999.99 ");
  const int c = MeasureText(hdc, gFontPanelBold, L"C1 99999.9");
  widths[0] = widths[1] = t;
  widths[2] = MeasureText(hdc, gFontPanelBold, L"INV:   Th 99.99");
  widths[3] = widths[4] = widths[5] = c;
  widths[6] = MeasureText(hdc, gFontPanelBold, L"Itr 999");
}

// T2 keeps close to T1; the others stand further apart.
int GapBefore(int field) { return field == 1 ? 10 : 20; }

// Lays the fields along rows of the given width from (left, top), rowHeight
// apart, into rects when given; returns the rows used.
int FlowFields(const int widths[kFields], int left, int top, int width, int rowHeight, RECT* rects) {
  int row = 0, x = left;
  for (int i = 0; i < kFields; ++i) {
    if (i > 0) x += GapBefore(i);
    if (i > 0 && x + widths[i] > left + width) {
      ++row;
      x = left;
    }
    if (rects) rects[i] = RectAt(x, top + row * rowHeight, widths[i], rowHeight);
    x += widths[i];
  }
  return row + 1;
}

// The places a wide landscape screen has for them with the map shown.
void PlaceBesideTheMap(const int widths[kFields]) {
  RECT* r = gCS21InversionRects;
  const int left = gMapWindowLeft + gMapWindowWidth + 10;
  r[0] = RectAt(left, 2, widths[0], 18);
  r[1] = RectAt(r[0].right + 10, 2, widths[1], 18);
  const int top = gBarWindowTop + gBarHeight + 3;
  r[2] = RectAt(left, top, widths[2], gTextLinePitch + 2);
  for (int i = 3; i < kFields; ++i) r[i] = RectAt(r[i - 1].right + 20, top, widths[i], gTextLinePitch + 2);
}

}  // namespace

bool InversionPanelShown() {
  return (gProduct == PRODUCT_RI384 || gProduct == PRODUCT_CS21) && gInversionPanel == 1;
}

int InversionBandHeight(int width) {
  if (!InversionPanelShown() || !gScreenLogWnd) return 0;
  HDC hdc = GetDC(gScreenLogWnd);
  int widths[kFields];
  MeasureFields(hdc, widths);
  ReleaseDC(gScreenLogWnd, hdc);
  return FlowFields(widths, 0, 0, width, gTextLinePitch, nullptr) * gTextLinePitch + 2;
}

bool InversionRowFitsBesideMap(int side) {
  if (!InversionPanelShown() || !gScreenLogWnd) return true;
  HDC hdc = GetDC(gScreenLogWnd);
  int widths[kFields];
  MeasureFields(hdc, widths);
  ReleaseDC(gScreenLogWnd, hdc);
  int right = 20 + side + 10;  // as beside the map, which stands 20 from the left
  for (int i = 2; i < kFields; ++i) right += (i > 2 ? GapBefore(i) : 0) + widths[i];
  // Clear of the bars' bottom labels, which start at the bars' left edge.
  return right <= gBarWindowLeft - 5;
}

void LayoutInversionFields(HDC hdc) {
  for (RECT& r : gCS21InversionRects) r = {};
  if (!InversionPanelShown()) return;
  int widths[kFields];
  MeasureFields(hdc, widths);
  const RECT& band = gInversionBand;
  if (band.bottom > band.top)
    FlowFields(widths, band.left, band.top + 2, band.right - band.left, gTextLinePitch, gCS21InversionRects);
  else
    PlaceBesideTheMap(widths);
}
