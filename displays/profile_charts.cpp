// Profile strip charts: the recent readings as coloured lines over the axis
// grid, newest column at the right. Each reading moves the picture 2 pixels
// left by copying the window onto itself, draws the grid in the newest
// columns only and then one short segment per line, so the lines always lie
// on top of the grid (a flat line on the zero line stays visible). The
// history lives only in the window's pixels (the reload redraws it from the
// data file).
#include <algorithm>

#include "common/app_globals.h"
#include "displays.h"
#include "displays/display_drawing.h"
#include "instruments/shared/channel_values.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

// The previous row of each line of each painter.
int sRE2Rows[6];
int sDI2Rows[4];
int sRA31Rows[8];
int sRA31Valid[8];  // the validity stored with each line's last fresh start

bool SpansZero(double min, double max) { return min < 0.0 && max > 0.0; }

// One step of a strip chart before its lines are drawn: the picture moved,
// the newest columns whitened and their grid stubs drawn. The older columns
// keep the grid they were given when they were new, under their lines.
void ScrollColumns(HDC hdc, int x, int scrolledHeight, const int* ticks, bool spansZero) {
  BitBlt(hdc, 0, 0, x - 1, scrolledHeight, hdc, 2, 0, SRCCOPY);
  DrawNewestColumns(hdc, x, ticks, spansZero);
}

// One line's new point: a segment from its previous row, or a dot when the
// line starts afresh.
void StepLine(HDC hdc, int x, int pen, int* firstPoint, int* lastRow, int row) {
  SelectObject(hdc, gChannelPens[std::clamp(pen, 0, MAP_CHANNEL_SLOTS - 1)]);
  if (*firstPoint == 1) {
    MoveToEx(hdc, x - 2, *lastRow, nullptr);
  } else {
    MoveToEx(hdc, x, row, nullptr);
    *firstPoint = 1;
  }
  LineTo(hdc, x, row);
  *lastRow = row;
}

void ThreeLines(HDC hdc, int x, int firstEntry, int* lastRows, const int32_t rows[3]) {
  for (int i = 0; i < 3; ++i) StepLine(hdc, x, i, &gStripFirstPoint[firstEntry + i], &lastRows[i], rows[i]);
}

}  // namespace

int NewestColumn() { return gProfilePlotWidth - 10; }

void ClearNewestColumns(HDC hdc, int x) {
  // The same pixels as three white lines down the window, in one fill.
  const RECT columns{x - 1, 0, x + 2, gCurveWindowHeight};
  FillRect(hdc, &columns, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

void DrawNewestColumns(HDC hdc, int x, const int* ticks, bool spansZero) {
  ClearNewestColumns(hdc, x);
  DrawTickRows(hdc, ticks, x - 1, x + 1, spansZero);
}

void ScrollStripChart(HDC hdc, int x, int range) {
  if (!hdc) return;
  if (range == 2)
    ScrollColumns(hdc, x, gCurveWindowHeight, gAxisTicksProfile2, SpansZero(gScaleMin2, gScaleMax2));
  else
    ScrollColumns(hdc, x, gCurveWindowHeight, gAxisTicksProfile1, SpansZero(gScaleMin1, gScaleMax1));
}

void ScrollProfileChart(HDC hdc, const int32_t rows[3]) {
  if (!hdc || !rows) return;
  const int x = NewestColumn();
  ScrollColumns(hdc, x, gCurveWindowHeight, gAxisTicksProfile1, SpansZero(gScaleMin1, gScaleMax1));
  ThreeLines(hdc, x, 0, sRE2Rows, rows);
}

void ScrollTwoProfileCharts(HDC hdcA, HDC hdcB, const int32_t rowsA[3], const int32_t rowsB[3]) {
  if (!hdcA || !hdcB || !rowsA || !rowsB) return;
  const int x = NewestColumn();
  const bool spans = SpansZero(gScaleMin1, gScaleMax1);
  ScrollColumns(hdcA, x, gCurveWindowHeight, gAxisTicksProfile1, spans);
  ThreeLines(hdcA, x, 0, sRE2Rows, rowsA);
  if (hdcB != hdcA) ScrollColumns(hdcB, x, gCurveWindowHeight, gAxisTicksProfile1, spans);
  ThreeLines(hdcB, x, 3, sRE2Rows + 3, rowsB);
}

void DrawProfileBitmap(HDC hdc, int32_t y1, int32_t y2, int32_t y3, int32_t y4) {
  if (!hdc) return;
  const int x = NewestColumn();
  ScrollColumns(hdc, x, gCurve1PlotHeight, gAxisTicksProfile1, SpansZero(gScaleMin1, gScaleMax1));
  const int32_t rows[4] = {y1, y2, y3, y4};
  for (int i = 0; i < 4; ++i) StepLine(hdc, x, i, &gStripFirstPoint[i], &sDI2Rows[i], rows[i]);
}

bool RA31FamilyChartSpansZero() {
  return gProfileSecondComponent ? SpansZero(gScaleMin2, gScaleMax2) : SpansZero(gScaleMin1, gScaleMax1);
}

void ScrollRA31FamilyProfile(HDC hdc, const int32_t* rows) {
  if (!hdc || !rows) return;
  const int x = NewestColumn();
  ScrollColumns(hdc, x, gCurveWindowHeight, gAxisTicksProfile1, RA31FamilyChartSpansZero());
  const int lines = std::clamp(gProfileCurveCount, 0, 8);
  for (int i = 0; i < lines; ++i) {
    if (!gChannelValid[i]) continue;  // keeps its previous row
    // A line is joined only to a point of the same validity.
    if (gStripFirstPoint[i] == 1 && sRA31Valid[i] != gChannelValid[i]) gStripFirstPoint[i] = 0;
    if (gStripFirstPoint[i] == 0) sRA31Valid[i] = gChannelValid[i];
    StepLine(hdc, x, i, &gStripFirstPoint[i], &sRA31Rows[i], rows[i]);
  }
}

void DrawGridLines(HDC hdc, const int* table, double min, double max) {
  if (!hdc || !table) return;
  DrawTickRows(hdc, table, 0, gProfilePlotWidth, SpansZero(min, max));
}

void DrawCurveGridLines(HDC hdc, double min, double max) {
  if (!hdc) return;
  DrawTickRows(hdc, gAxisTicksProfile1, 0, gCurveWindowWidth, SpansZero(min, max));
}

void DrawCurve2GridLines(HDC hdc, double min, double max) {
  if (!hdc) return;
  DrawTickRows(hdc, gAxisTicksProfile2, 0, gCurveWindowWidth, SpansZero(min, max));
}

void FillVisible(HDC hdc, const RECT& rect, HBRUSH brush) {
  RECT box{};
  if (GetClipBox(hdc, &box) == ERROR) return;
  const RECT visible{std::max(rect.left, box.left), std::max(rect.top, box.top), std::min(rect.right, box.right),
                     std::min(rect.bottom, box.bottom)};
  if (visible.left < visible.right && visible.top < visible.bottom) FillRect(hdc, &visible, brush);
}

void DrawTickRows(HDC hdc, const int* table, int left, int right, bool spansZero) {
  const int n = std::clamp(table[0], 0, static_cast<int>(AXIS_TICK_MAX_INDEX));
  HGDIOBJ old = SelectObject(hdc, spansZero ? gPenSilver2 : gPenSilver);
  for (int i = 1; i <= n; ++i) {
    if (i == 2) SelectObject(hdc, gPenSilver);
    MoveToEx(hdc, left, table[i], nullptr);
    LineTo(hdc, right, table[i]);
  }
  SelectObject(hdc, old);
}
