// Drawing of the RI61-DI2 reading handler. Values are drawn straight into
// their fixed fields, each filled first, with transparent text.
#include <cstdio>
#include <cstring>

#include "displays/field_shown.h"
#include "io/decimal_text.h"
#include "ri61.h"
#include "ri61_di2_panel.h"
#include "ri61_externals.h"

void RI61DrawTextAt(HDC hdc, int x, int y, const char* text) {
  WCHAR wide[64];
  char narrow[64];
  FormatTextOf(narrow, sizeof narrow, "%s", text);
  WidenString(narrow, wide);
  TextOutW(hdc, x, y, wide, static_cast<int>(std::strlen(narrow)));
}

// Fills a field with the button face and draws the text at its top left,
// clipped to it.
void DrawPanelField(HDC hdc, const RECT& field, HFONT font, const char* text) {
  FillRect(hdc, &field, SharedButtonFaceBrush());
  if (!text || !*text) return;
  HGDIOBJ old = SelectObject(hdc, font);
  WCHAR wide[64];
  char narrow[64];
  FormatTextOf(narrow, sizeof narrow, "%s", text);
  WidenString(narrow, wide);
  ExtTextOutW(hdc, field.left, field.top, ETO_CLIPPED, &field, wide, static_cast<UINT>(std::strlen(narrow)), nullptr);
  SelectObject(hdc, old);
}

// A window that does not exist (yet) is not drawn on: a null window would
// mean the whole screen.
HDC RI61WindowDC(HWND hwnd) { return hwnd ? GetDC(hwnd) : nullptr; }

namespace {

HDC BeginNumbersDrawing() {
  HDC hdc = RI61WindowDC(gNumbersWnd);
  if (hdc) SetBkMode(hdc, TRANSPARENT);
  return hdc;
}

}  // namespace

void DrawRI61NullingProgress(int ended) {
  HDC hdc = BeginNumbersDrawing();
  if (!hdc) return;
  ForgetFieldsShown();
  FillRect(hdc, &gNumbersPanelRect, SharedWhiteBrush());
  SelectObject(hdc, gFontPanelBold);
  RI61DrawTextAt(hdc, gNumbersLeftMargin + 25, gNumbersTextRect.top + gTextLinePitch, "Nulling:");
  char text[32];
  std::snprintf(text, sizeof text, "%2d of %2d", gNullCount, gNullSamplesDI2);
  RI61DrawTextAt(hdc, gNumbersTextRect.left, gNumbersTextRect.top + 2 * gTextLinePitch, text);
  SelectObject(hdc, gFontPanel);
  if (ended) {
    FillRect(hdc, &gNumbersPanelRect, SharedWhiteBrush());
    DrawNumbersLabels(hdc);
  }
  ReleaseDC(gNumbersWnd, hdc);
}

void DrawRI61NormalizationProgress(int percent) {
  HDC hdc = BeginNumbersDrawing();
  if (!hdc) return;
  ForgetFieldsShown();
  FillRect(hdc, &gNumbersPanelRect, SharedWhiteBrush());
  SelectObject(hdc, gFontPanel);
  RI61DrawTextAt(hdc, gNumbersLeftMargin, gNumbersTextRect.top + gTextLinePitch, "Normalization:");
  char text[32];
  std::snprintf(text, sizeof text, "%3d %c", percent, '%');
  SelectObject(hdc, gFontPanelBold);
  RI61DrawTextAt(hdc, gNumbersTextRect.left + 10, gNumbersTextRect.top + 2 * gTextLinePitch, text);
  SelectObject(hdc, gFontPanel);
  ReleaseDC(gNumbersWnd, hdc);
}

void DrawRI61NumbersLabels() {
  HDC hdc = BeginNumbersDrawing();
  if (!hdc) return;
  FillRect(hdc, &gNumbersPanelRect, SharedWhiteBrush());
  DrawNumbersLabels(hdc);
  ReleaseDC(gNumbersWnd, hdc);
}

void DrawRI61Profile(const int32_t profileY[4]) {
  HDC hdc = RI61WindowDC(gCurveWnd1);
  if (!hdc) return;
  DrawProfileBitmap(hdc, profileY[0], profileY[1], profileY[2], profileY[3]);
  ReleaseDC(gCurveWnd1, hdc);
}

namespace {

// A recorded-reading field drawn only when its text or place would change
// it: the elapsed time, for one, changes once a second, not once a reading.
void DrawRecordedField(HDC hdc, FieldShown* shown, const RECT& field, HFONT font, const char* text) {
  if (ScreenTextNeedsDrawing(shown, field, font, SharedButtonFaceBrush(), text)) DrawPanelField(hdc, field, font, text);
}

}  // namespace

void DrawRI61RecordedFields() {
  HDC hdc = RI61WindowDC(gScreenLogWnd);
  if (!hdc) return;
  SetBkMode(hdc, TRANSPARENT);
  static FieldShown station, count, elapsed;
  char text[32];
  FormatTextOf(text, sizeof text, "%-11.2f", gCurrentStation);
  DrawRecordedField(hdc, &station, gStationRect, gFontPanelBold, text);
  FormatTextOf(text, sizeof text, "%-7d", gTotalReadingCount);
  DrawRecordedField(hdc, &count, gCountRect, gFontPanel, text);
  FormatTextOf(text, sizeof text, "%02d:%02d:%02d", gElapsedHms[0], gElapsedHms[1], gElapsedHms[2]);
  DrawRecordedField(hdc, &elapsed, gElapsedTimeRect, gFontPanel, text);
  ReleaseDC(gScreenLogWnd, hdc);
}

void DrawRI61StatusFields(unsigned letter, unsigned status, double reference, unsigned rangeFlag, int showMarker) {
  const bool marked = showMarker && IsRI61MarkedLetter(letter);
  char battery[32], current[32];
  FormatRI61Battery(status, battery, sizeof battery);
  FormatRI61Current(reference, rangeFlag, current, sizeof current);
  const char mode[2] = {RI61ModeChar(letter), '\0'};
  // The instrument repeats its battery, current and mode with every reading:
  // the fields are drawn together, only when one of them would change.
  static FieldShown shown;
  FieldKey key;
  key << gScreenLogWnd << gFontPanel << gFontPanelBold << SharedButtonFaceBrush() << gMarkerRect
      << gStatusFieldRects[3] << gStatusFieldRects[0] << gStatusFieldRects[2] << marked << battery << current
      << mode;
  if (!gScreenLogWnd || !FieldNeedsDrawing(&shown, key)) return;
  HDC hdc = RI61WindowDC(gScreenLogWnd);
  if (!hdc) return;
  SetBkMode(hdc, TRANSPARENT);
  FillRect(hdc, &gMarkerRect, SharedButtonFaceBrush());
  if (marked) {
    // The layouts put the marker field's top at 0 or 3; the text sits at 0.
    HGDIOBJ old = SelectObject(hdc, gFontPanelBold);
    RI61DrawTextAt(hdc, gMarkerRect.left, 0, "MARKER");
    SelectObject(hdc, old);
  }
  DrawPanelField(hdc, gStatusFieldRects[3], gFontPanel, battery);
  DrawPanelField(hdc, gStatusFieldRects[0], gFontPanel, current);
  DrawPanelField(hdc, gStatusFieldRects[2], gFontPanel, mode);
  ReleaseDC(gScreenLogWnd, hdc);
}

void DrawRI61Readings(const double channels[4], const int32_t barY[4]) {
  HDC hdc = RI61WindowDC(gNumbersWnd);
  if (hdc) {
    DrawNumbersValues(hdc, channels[0], channels[1], channels[2], channels[3]);
    ReleaseDC(gNumbersWnd, hdc);
  }
  hdc = RI61WindowDC(gDecayWnd);
  if (hdc) {
    DrawBars(hdc, barY, 4);
    ReleaseDC(gDecayWnd, hdc);
  }
}

void PlayRI61ResultSound() { PlaySoundW(L"SOUND_RESULT", gInstance, SND_RESOURCE | SND_ASYNC | SND_NOSTOP); }

void EnableRI61Controls(HWND* row) {
  const int buttons[3] = {0, 1, 3};
  for (int b : buttons)
    if (row[b]) EnableWindow(row[b], TRUE);
  for (int i = 0; i < 4; ++i)
    if (gChannelCheckBoxes[i]) EnableWindow(gChannelCheckBoxes[i], TRUE);
}

void EnableRI61Controls() { EnableRI61Controls(gLoggingState != LOG_MONITORING ? gStandByButtons : gSoftButtons); }
