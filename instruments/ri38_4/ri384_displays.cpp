// The RI38-4's live displays: pixel rows of the eight channels, the two
// strip charts that move one column per completed station, the numbers
// panel with its fixed inversion fields, the drift panel, and the station
// and elapsed-time fields of the logging screen.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/app_globals.h"
#include "common/helpers.h"
#include "displays/displays.h"
#include "displays/field_shown.h"
#include "instruments/shared/calibration_block.h"
#include "io/decimal_text.h"
#include "map/map_services.h"
#include "ri384.h"
#include "settings/settings.h"

double gRI384StripPrevY[16];

namespace {

bool IsConductivitySlot(int slot) { return slot % 4 == 0; }

}  // namespace

void DrawFormatted(HDC hdc, int x, int y, const RECT* clip, const char* format, ...) {
  char narrow[64];
  va_list args;
  va_start(args, format);
  int n = FormatText(narrow, sizeof narrow, format, args);
  va_end(args);
  if (n < 0) return;
  if (n >= static_cast<int>(sizeof narrow)) n = sizeof narrow - 1;
  WCHAR wide[64];
  WidenString(narrow, wide);
  ExtTextOutW(hdc, x, y, clip ? ETO_CLIPPED : 0, clip, wide, static_cast<UINT>(n), nullptr);
}

namespace {

// A field of the logging screen filled with the button face and its text,
// drawn only when it would change.
void DrawScreenField(FieldShown* shown, const RECT& field, HFONT font, const char* text) {
  if (!gScreenLogWnd || !ScreenTextNeedsDrawing(shown, field, font, SharedButtonFaceBrush(), text)) return;
  HDC hdc = GetDC(gScreenLogWnd);
  if (!hdc) return;
  SetBkMode(hdc, TRANSPARENT);
  FillRect(hdc, &field, SharedButtonFaceBrush());
  HGDIOBJ old = SelectObject(hdc, font);
  DrawFormatted(hdc, field.left, field.top, &field, "%s", text);
  SelectObject(hdc, old);
  ReleaseDC(gScreenLogWnd, hdc);
}

int LineY(int i) { return gNumbersTextRect.top + i * (gTextLinePitch - 3); }

}  // namespace

void DrawInversionFields() {
  // Their texts are fixed: drawn again only after something drew over them.
  static FieldShown shown;
  FieldKey key;
  key << gScreenLogWnd << gFontPanelBold << SharedButtonFaceBrush();
  for (const RECT& r : gCS21InversionRects) key << r;
  if (!gScreenLogWnd || !FieldNeedsDrawing(&shown, key)) return;
  HDC hdc = GetDC(gScreenLogWnd);
  if (!hdc) return;
  SetBkMode(hdc, TRANSPARENT);
  // The font the layout measured the fields in.
  HGDIOBJ oldFont = gFontPanelBold ? SelectObject(hdc, gFontPanelBold) : nullptr;
  struct Field {
    int rect;
    const char* format;
    double value;
  };
  // The seven fields in the layout's order: T1 and T2 on the top line,
  // then INV, C1, C2, RMS and Itr under the bars.
  static const Field kFields[] = {{0, "T1: %-8.2f", 24.19}, {1, "T2: %-8.2f", 20.75}, {2, "INV: Th %-5.2f", 0.95},
                                  {3, "C1 %-7.1f", 50.05},  {4, "C2 %-7.1f", 86.28},  {5, "RMS %-7.1f", 3.25}};
  for (const Field& f : kFields) {
    const RECT& r = gCS21InversionRects[f.rect];
    FillRect(hdc, &r, SharedButtonFaceBrush());
    DrawFormatted(hdc, r.left, r.top, nullptr, f.format, f.value);
  }
  const RECT& r = gCS21InversionRects[6];
  FillRect(hdc, &r, SharedButtonFaceBrush());
  DrawFormatted(hdc, r.left, r.top, nullptr, "Itr %-3d", 6);
  if (oldFont) SelectObject(hdc, oldFont);
  ReleaseDC(gScreenLogWnd, hdc);
}

void ComputeRI384Pixels(const double values[RI384_SLOTS], int32_t profile[RI384_SLOTS], int32_t barQ[4],
                        int32_t barI[4]) {
  for (int s = 0; s < RI384_SLOTS; ++s) {
    if (s % 2 != 0) {
      profile[s] = 0;
      continue;
    }
    profile[s] = IsConductivitySlot(s) ? DisplayRow(values[s], gScaleMax1, gProfilePixelsPerUnit1)
                                       : DisplayRow(values[s], gScaleMax2, gProfilePixelsPerUnit2);
  }
  for (int k = 0; k < 4; ++k) {
    barQ[k] = DisplayRow(values[4 * k], gScaleMax1, gBarPixelsPerUnit1);
    barI[k] = DisplayRow(values[4 * k + 2], gScaleMax2, gBarPixelsPerUnit2);
  }
}

void ScrollRI384Profile(HDC hdc, const int32_t profile[RI384_SLOTS], int firstSlot) {
  const int x = gProfilePlotWidth - 10;
  if (gStripChartStarted == 1 && gStationReadingIndex == 0) ScrollStripChart(hdc, x, firstSlot == 2 ? 2 : 1);
  gStripChartStarted = 1;
  HGDIOBJ old = nullptr;
  for (int k = firstSlot; k < RI384_SLOTS; k += 4) {
    HGDIOBJ previous = SelectObject(hdc, gChannelPens[k]);
    if (!old) old = previous;
    const int y = profile[k];
    if (gStripFirstPoint[k] == 1) {
      MoveToEx(hdc, x - 2, static_cast<int>(gRI384StripPrevY[k]), nullptr);
      LineTo(hdc, x, y);
    } else {
      // A zero-length line draws the first point as a dot.
      MoveToEx(hdc, x, y, nullptr);
      LineTo(hdc, x, y);
      gStripFirstPoint[k] = 1;
    }
    gRI384StripPrevY[k] = y;
  }
  if (old) SelectObject(hdc, old);
}

void DrawRI384Numbers(HDC hdc, char, double c1, double c2, double c3, double c4, double i1, double i2, double i3,
                      double i4) {
  const char* formats[8] = {"C1: %8.2f", "C2: %8.2f", "C3: %8.2f", "C4: %8.2f",
                            "I1: %8.2f", "I2: %8.2f", "I3: %8.2f", "I4: %8.2f"};
  const double values[8] = {c1, c2, c3, c4, i1, i2, i3, i4};
  PanelRow rows[8];
  for (int i = 0; i < 8; ++i) rows[i] = TextRow(gNumbersLeftMargin, LineY(i), gFont14Semibold, formats[i], values[i]);
  static PanelShown shown;
  DrawPanelRows(hdc, gNumbersWnd, &shown, gNumbersPanelRect, SharedPanelBrush(), rows, 8, 0);
  if (gInversionPanel == 1) DrawInversionFields();
}

void DrawRI384DriftPanel(HDC hdc, double c1, double c2, double c3, double c4, int showCounter) {
  SetBkMode(hdc, TRANSPARENT);
  HGDIOBJ old = SelectObject(hdc, gFont14Semibold);
  ForgetFieldsShown();
  FillRect(hdc, &gNumbersPanelRect, SharedWhiteBrush());
  const double values[4] = {c1, c2, c3, c4};
  for (int i = 0; i < 4; ++i) DrawFormatted(hdc, gNumbersLeftMargin, LineY(i), nullptr, "C%d: %8.2f", i + 1, values[i]);
  if (showCounter == 1) {
    DrawFormatted(hdc, gNumbersLeftMargin, LineY(4), nullptr, "Drift Control");
    DrawFormatted(hdc, gNumbersLeftMargin, LineY(5), nullptr, "%3d of %3d", gDriftCount, gDriftFrames);
  }
  SelectObject(hdc, old);
}

void DrawRI384StationField() {
  static FieldShown station, count;
  char text[64];
  FormatTextOf(text, sizeof text, "%-11.2f", gCurrentStation);
  DrawScreenField(&station, gStationRect, gFontPanelBold, text);
  FormatTextOf(text, sizeof text, "%-7.0f", static_cast<double>(gTotalReadingCount));
  DrawScreenField(&count, gCountRect, gFontPanel, text);
}

// Drawn with every recorded reading, though it changes once a second.
void DrawRI384ElapsedField() {
  static FieldShown elapsed;
  char text[16];
  FormatTextOf(text, sizeof text, "%02d:%02d:%02d", gElapsedHms[0], gElapsedHms[1], gElapsedHms[2]);
  DrawScreenField(&elapsed, gElapsedTimeRect, gFontPanel, text);
}
