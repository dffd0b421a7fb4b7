// The CS-21's live displays: the two strip charts (conductivity slots in
// one, in-phase slots in the other), the eight-value numbers panel, the
// battery, temperature, pitch and roll fields, and the circular attitude
// indicator beside the charts.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/app_globals.h"
#include "common/helpers.h"
#include "app/logscreen/layout.h"
#include "cs21.h"
#include "displays/displays.h"
#include "displays/field_shown.h"
#include "map/map_services.h"
#include "instruments/ri38_4/ri384.h"
#include "settings/settings.h"

int32_t gCS21StripLastRow[CS21_SLOTS];

namespace {

LONG Round(double v) { return std::isfinite(v) ? static_cast<LONG>(std::lround(v)) : 0; }

POINT At(double x, double y) { return {Round(x), Round(y)}; }

}  // namespace

void ScrollCS21Profile(HDC hdc, const int32_t rows[CS21_SLOTS], int parity) {
  const int w = gChartWidth - 10;
  if (gStripChartStarted == 1 && gStationReadingIndex == 0) ScrollStripChart(hdc, w, parity == 1 ? 2 : 1);
  gStripChartStarted = 1;
  HGDIOBJ old = nullptr;
  for (int i = parity; i < CS21_SLOTS; i += 2) {
    HGDIOBJ previous = SelectObject(hdc, gChannelPens[i / 2]);
    if (!old) old = previous;
    if (gStripFirstPoint[i] != 0) {
      MoveToEx(hdc, w - 2, gCS21StripLastRow[i], nullptr);
    } else {
      // A zero-length line draws the first point as a dot.
      MoveToEx(hdc, w, rows[i], nullptr);
      gStripFirstPoint[i] = 1;
    }
    LineTo(hdc, w, rows[i]);
    gCS21StripLastRow[i] = rows[i];
  }
  if (old) SelectObject(hdc, old);
}

void DrawCS21Numbers(HDC hdc, char type, double val1, double val2, double val3, double val4) {
  if (type != '1' && type != '2') {
    if (gInversionPanel == 1) DrawInversionFields();
    return;
  }
  // Cleared from the labels' end: the panel's value area starts under the
  // longer labels' colons.
  RECT area = type == '1' ? gCS21PanelRectB : gCS21PanelRectA;
  area.left = std::max<LONG>(area.left, NumbersLabelsRight(hdc));
  const int first = type == '1' ? 0 : 4;
  const double values[4] = {val1, val2, val3, val4};
  PanelRow rows[4];
  for (int k = 0; k < 4; ++k)
    rows[k] = ValueRow(gNumbersTextRect.right - 10, gNumbersTextRect.top + (first + k) * (gTextLinePitch - 3),
                       gFontPanel, values[k], 2, 8);
  // Each half of the panel is drawn by its own sentences. A font taller than
  // a row would reach into the other half, which its fill then clears: the
  // other half is drawn whole at its next sentence, as every sentence did.
  static PanelShown shown[2];
  const int half = type == '1' ? 0 : 1;
  DrawPanelRows(hdc, gNumbersWnd, &shown[half], area, SharedPanelBrush(), rows, 4, 0);
  HGDIOBJ oldFont = SelectObject(hdc, gFontPanel);
  TEXTMETRICW metrics{};
  const bool measured = GetTextMetricsW(hdc, &metrics);
  SelectObject(hdc, oldFont);
  if (!measured || rows[0].y < area.top || rows[3].y + metrics.tmHeight > area.bottom)
    shown[1 - half].layout.valid = false;
  if (gInversionPanel == 1) DrawInversionFields();
}

void DrawCS21AttitudeNumbers(HDC hdc, char, double val1, double val2, double val3, double val4) {
  const double values[4] = {val3, val4, val1, val2};  // the rows: pitch, roll, battery, temperature
  const int rows[4] = {CS21_ROW_PITCH, CS21_ROW_ROLL, CS21_ROW_BATTERY, CS21_ROW_TEMPERATURE};
  static FieldShown shown[4];
  for (int k = 0; k < 4; ++k) {
    const RECT& field = gCS21StatusRects[rows[k]];
    // A screen with no room for the status rows shows no value without its
    // label.
    if (field.right <= field.left) continue;
    char text[32];
    std::snprintf(text, sizeof text, "%5.1f", values[k]);
    if (!ScreenTextNeedsDrawing(&shown[k], field, gFontPanel, SharedButtonFaceBrush(), text)) continue;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    HGDIOBJ oldFont = SelectObject(hdc, gFontPanel);
    FillRect(hdc, &field, SharedButtonFaceBrush());
    DrawFormatted(hdc, field.left, field.top, &field, "%s", text);
    SelectObject(hdc, oldFont);
  }
}

AttitudeHorizon ComputeAttitudeHorizon(int cx, int cy, int r, double pitch, double roll) {
  if (!std::isfinite(pitch)) pitch = 0.0;
  if (!std::isfinite(roll)) roll = 0.0;
  const double a = roll * M_PI / 180.0;
  const double k = r / 45.0;  // pixels per degree
  const double d = pitch * k;
  const double L = 4.0 * r;
  AttitudeHorizon h;
  h.hx = cx + std::sin(a) * d;
  h.hy = cy - std::cos(a) * d;
  h.x1 = h.hx + std::cos(a) * L;
  h.y1 = h.hy + std::sin(a) * L;
  h.x2 = h.hx - std::cos(a) * L;
  h.y2 = h.hy - std::sin(a) * L;
  h.nx = std::sin(a) * L;
  h.ny = -std::cos(a) * L;
  return h;
}

AttitudePicture ComputeAttitudePicture(int cx, int cy, int r, double pitch, double roll) {
  const AttitudeHorizon h = ComputeAttitudeHorizon(cx, cy, r, pitch, roll);
  // The horizon mark: 0.18 r along the horizon, centred on it.
  const double half = 0.09 * r, ux = (h.x1 - h.hx) / (4.0 * r), uy = (h.y1 - h.hy) / (4.0 * r);
  return AttitudePicture{
      {At(h.x1 + h.nx, h.y1 + h.ny), At(h.x2 + h.nx, h.y2 + h.ny), At(h.x2, h.y2), At(h.x1, h.y1)},
      {At(h.x1 - h.nx, h.y1 - h.ny), At(h.x2 - h.nx, h.y2 - h.ny), At(h.x2, h.y2), At(h.x1, h.y1)},
      {At(h.hx - ux * half, h.hy - uy * half), At(h.hx + ux * half, h.hy + uy * half)}};
}

void DrawAttitudeIndicator(HDC hdc, int cx, int cy, int r, double pitch, double roll) {
  DrawAttitudePicture(hdc, cx, cy, r, ComputeAttitudePicture(cx, cy, r, pitch, roll));
}

void DrawAttitudePicture(HDC hdc, int cx, int cy, int r, const AttitudePicture& picture) {
  const int saved = SaveDC(hdc);
  HRGN circle = CreateEllipticRgn(cx - r, cy - r, cx + r, cy + r);
  SelectClipRgn(hdc, circle);
  HBRUSH sky = CreateSolidBrush(RGB(100, 170, 255));
  HBRUSH ground = CreateSolidBrush(RGB(190, 140, 60));
  HPEN pen3 = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
  HPEN pen2 = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
  HGDIOBJ oldBrush = SelectObject(hdc, sky);
  HGDIOBJ oldPen = SelectObject(hdc, pen3);

  Polygon(hdc, picture.sky, 4);
  SelectObject(hdc, ground);
  Polygon(hdc, picture.ground, 4);

  SelectClipRgn(hdc, nullptr);
  MoveToEx(hdc, picture.mark[0].x, picture.mark[0].y, nullptr);
  LineTo(hdc, picture.mark[1].x, picture.mark[1].y);

  SelectObject(hdc, GetStockObject(HOLLOW_BRUSH));
  Ellipse(hdc, cx - r, cy - r, cx + r, cy + r);

  SelectObject(hdc, pen2);
  MoveToEx(hdc, cx - r / 4, cy, nullptr);
  LineTo(hdc, cx + r / 4, cy);
  MoveToEx(hdc, cx, cy, nullptr);
  LineTo(hdc, cx, cy - r / 6);
  Ellipse(hdc, cx - 3, cy - 3, cx + 3, cy + 3);

  SelectObject(hdc, oldBrush);
  SelectObject(hdc, oldPen);
  DeleteObject(sky);
  DeleteObject(ground);
  DeleteObject(pen3);
  DeleteObject(pen2);
  DeleteObject(circle);
  RestoreDC(hdc, saved);
}

void ComputeCS21Pixels(char type, double val1, double val2, double val3, double val4, int32_t profileRows[CS21_SLOTS],
                       int32_t barRowsQ[CS21_BARS], int32_t barRowsI[CS21_BARS]) {
  if (type != '1' && type != '2') return;
  const int first = type == '1' ? 0 : 4;
  const int bar = type == '1' ? 0 : 2;
  const double values[4] = {val1, val2, val3, val4};
  for (int k = 0; k < 4; ++k) {
    const bool conductivity = k % 2 == 0;
    profileRows[first + k] = conductivity ? DisplayRow(values[k], gScaleMax1, gProfilePixelsPerUnit1)
                                          : DisplayRow(values[k], gScaleMax2, gProfilePixelsPerUnit2);
  }
  barRowsQ[bar] = DisplayRow(val1, gScaleMax1, gBarPixelsPerUnit1);
  barRowsQ[bar + 1] = DisplayRow(val3, gScaleMax1, gBarPixelsPerUnit1);
  barRowsI[bar] = DisplayRow(val2, gScaleMax2, gBarPixelsPerUnit2);
  barRowsI[bar + 1] = DisplayRow(val4, gScaleMax2, gBarPixelsPerUnit2);
}
