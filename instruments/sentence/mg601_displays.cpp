// The MG601's own painters: the two strip charts (one per sensor) that move
// 2 pixels per reading, the value panel, the single bar's repaint and the
// polyline of the profile reload.
#include <cstdio>

#include "common/app_globals.h"
#include "common/helpers.h"
#include "displays/displays.h"
#include "displays/field_shown.h"
#include "map/map_services.h"
#include "mg601.h"
#include "settings/settings.h"

int gMG601StripLastRow1 = 0;
int gMG601StripLastRow2 = 0;

namespace {

HGDIOBJ Stock(HGDIOBJ object, int fallback) { return object ? object : GetStockObject(fallback); }

// The curve's new segment; the first point after a restart is a dot.
void DrawSegment(HDC hdc, int w, int pen, int flag, int* lastRow, int row) {
  HGDIOBJ old = SelectObject(hdc, Stock(gChannelPens[pen], BLACK_PEN));
  if (gStripFirstPoint[flag] == 0) {
    MoveToEx(hdc, w, row, nullptr);
    gStripFirstPoint[flag] = 1;
  } else {
    MoveToEx(hdc, w - 2, *lastRow, nullptr);
  }
  LineTo(hdc, w, row);
  SelectObject(hdc, old);
  *lastRow = row;
}

}  // namespace

void ScrollMG601Profile(HDC dc1, HDC dc2, int row1, int row2) {
  const int w = gProfilePlotWidth - 10;
  if (dc1) {
    ScrollStripChart(dc1, w, 1);
    DrawSegment(dc1, w, 0, 0, &gMG601StripLastRow1, row1);
  }
  if (dc2 && dc2 != dc1) {
    ScrollStripChart(dc2, w, 1);
    DrawSegment(dc2, w, 1, 3, &gMG601StripLastRow2, row2);
  }
}

void DrawMG601Values(HDC hdc, double s1, double s2) {
  const int right = gNumbersTextRect.right - 10, top = gNumbersTextRect.top;
  PanelRow rows[2] = {ValueRow(right, top, gFontPanel, s1, 1, 10), PanelRow{}};
  if (gSensorCount == 1) rows[1] = ValueRow(right, top + gTextLinePitch, gFontPanel, s2, 1, 10);
  rows[1].y = top + gTextLinePitch;
  static PanelShown shown;
  DrawPanelRows(hdc, gNumbersWnd, &shown, gNumbersTextRect, SharedPanelBrush(), rows, 2, 0);
}

void DrawMG601Bars(HDC hdc) {
  if (gBarLastTop[0] < 0) return;
  const int baseline = gAxisSign[0] < 0 ? 0 : gAxisSign[0] == 0 ? gAxisTicksBarPanel[1] : gBarHeight;
  HGDIOBJ oldBrush = SelectObject(hdc, Stock(gChannelBrushes[0], BLACK_BRUSH));
  HGDIOBJ oldPen = SelectObject(hdc, Stock(gChannelThinPens[0], BLACK_PEN));
  Rectangle(hdc, gBarLeft[0], gBarLastTop[0], gBarLeft[0] + gBarWidth, baseline);
  SelectObject(hdc, oldPen);
  SelectObject(hdc, oldBrush);
}

void DrawMG601ProfileLine(HWND hwnd, const POINT* points, int count, int k) {
  if (!hwnd || count <= 0) return;
  HDC hdc = GetDC(hwnd);
  if (!hdc) return;
  HGDIOBJ old = SelectObject(hdc, Stock(gChannelPens[k], BLACK_PEN));
  // A single point is drawn as a dot, as the live chart draws a first point.
  if (count == 1) {
    MoveToEx(hdc, points[0].x, points[0].y, nullptr);
    LineTo(hdc, points[0].x, points[0].y);
  } else {
    Polyline(hdc, points, count);
  }
  SelectObject(hdc, old);
  ReleaseDC(hwnd, hdc);
}
