// Drawing of the RI61-RE2 handlers: the value rows of the numbers panel,
// the alarm boxes of the channel indicator, the texts of the acquisition
// phases and the instrument status fields.
#include <cstdio>
#include <initializer_list>

#include "displays/field_shown.h"
#include "ri61.h"
#include "ri61_di2_panel.h"
#include "ri61_externals.h"
#include "ri61_re2.h"
#include "ri61_re2_panel.h"
#include "io/decimal_text.h"

namespace {

// Uses the shared brush when there is one. Otherwise it creates a brush of the colour on the first
// call and keeps it in the caller's static, so each later call returns the same handle.
HBRUSH SolidBrush(HBRUSH shared, COLORREF colour, HBRUSH* own) {
  if (shared) return shared;
  if (!*own) *own = CreateSolidBrush(colour);
  return *own;
}

HBRUSH RedBrush() {
  static HBRUSH own = nullptr;
  return SolidBrush(gBrushRed, RGB(255, 0, 0), &own);
}

HBRUSH GreenBrush() {
  static HBRUSH own = nullptr;
  return SolidBrush(gBrushGreen, RGB(0, 255, 0), &own);
}

// The value rows follow the label column from the top: early, late and
// filtered of the one coil, or of the left coil and then of the right. A
// steady instrument repeats its reading: a row is drawn only when its text
// changes.
void DrawValueRows(HDC hdc, std::initializer_list<double> values) {
  // Takes up to six values, one per rect of gRE2ValueRects in order; the one-coil call fills only
  // the first three.
  PanelRow rows[6];
  int count = 0;
  for (double value : values) {
    const RECT& r = gRE2ValueRects[count];
    rows[count] = TextRow(r.left, r.top, gFontPanel, "%9.1f", value);
    ++count;
  }
  // One record of what was shown serves both the one-coil and two-coil calls. The background is
  // green while logging and white otherwise.
  static PanelShown shown;
  DrawPanelRows(hdc, gNumbersWnd, &shown, gNumbersTextRect,
                gLoggingState == LOG_LOGGING ? GreenBrush() : SharedWhiteBrush(), rows, count, 0);
}

// Fills one box of the channel indicator on the logging screen.
void FillAlarmBox(int box, bool red) {
  if (box < 0 || box >= gChannelIndicatorBoxCount) return;
  HDC hdc = RI61WindowDC(gScreenLogWnd);
  if (!hdc) return;
  FillRect(hdc, &gChannelIndicatorInnerRects[box], red ? RedBrush() : SharedWhiteBrush());
  ReleaseDC(gScreenLogWnd, hdc);
}

enum { kBoxLeft = 0, kBoxBetween = 1, kBoxRight = 2 };

}  // namespace

// A left alarm turns the left box red. With an alarm type set and no alarm, the box is whitened;
// with alarm type 0, it is left as it is. One coil has no side, so the result is always
// RE2_SIDE_NONE.
int DrawRI61RE2Numbers(HDC hdc, double early, double late, double filtered) {
  DrawValueRows(hdc, {early, late, filtered});
  if (gRE2AlarmLeft == 1)
    FillAlarmBox(kBoxLeft, true);
  else if (gRE2AlarmType > 0)
    FillAlarmBox(kBoxLeft, false);
  return RE2_SIDE_NONE;
}

int DrawRI61RE2DualNumbers(HDC hdc, double leftEarly, double leftLate, double leftFiltered, double rightEarly,
                           double rightLate, double rightFiltered) {
  DrawValueRows(hdc, {leftEarly, leftLate, leftFiltered, rightEarly, rightLate, rightFiltered});
  // Close values put the target between the coils. Left 100 and right 90 differ by 10, which is
  // under 0.2 × 100 = 20, so the result is BETWEEN. Left 100 and right 30 differ by 70, so the
  // side follows the alarm flags.
  int side = RE2AlarmSide(gRE2AlarmLeft, gRE2AlarmRight, gRE2AlarmValueLeft, gRE2AlarmValueRight);
  // With alarm type 0 and no alarm, the boxes keep whatever they showed before.
  if (side == RE2_SIDE_NONE) {
    if (gRE2AlarmType > 0)
      for (int box : {kBoxLeft, kBoxBetween, kBoxRight}) FillAlarmBox(box, false);
  } else if (side == RE2_SIDE_BETWEEN) {
    FillAlarmBox(kBoxBetween, true);
    FillAlarmBox(kBoxLeft, false);
    FillAlarmBox(kBoxRight, false);
  } else {
    FillAlarmBox(kBoxBetween, false);
    FillAlarmBox(kBoxLeft, gRE2AlarmLeft == 1);
    FillAlarmBox(kBoxRight, gRE2AlarmRight == 1);
  }
  return side;
}

// Wipes the numbers panel on each call and forgets the fields shown, so nothing drawn before the
// wipe counts as still on screen. The default case shows normalization progress as a percentage,
// for example a value of 45 as " 45 %".
void DrawRE2PhaseProgress(int phase, int value) {
  HDC hdc = RI61WindowDC(gNumbersWnd);
  if (!hdc) return;
  SetBkMode(hdc, TRANSPARENT);
  ForgetFieldsShown();
  FillRect(hdc, &gNumbersPanelRect, SharedWhiteBrush());
  const int left = gNumbersTextRect.left;
  const int top = gNumbersTextRect.top;
  const int pitch = gTextLinePitch;
  char text[32];
  SelectObject(hdc, gFontPanelBold);
  switch (phase) {
    case RI61_PHASE_FILTER_FACTOR:
      RI61DrawTextAt(hdc, gNumbersLeftMargin, top, "Calculating:");
      std::snprintf(text, sizeof text, "%3d of %3d", value, gFilterCalSamples);
      RI61DrawTextAt(hdc, left - 20, top + pitch, text);
      break;
    case RI61_PHASE_OFFSET:
      RI61DrawTextAt(hdc, left - 5, top, "Offset");
      RI61DrawTextAt(hdc, left - 5, top + pitch, "Nulling:");
      std::snprintf(text, sizeof text, "%3d of %3d", value, gNullSamplesRE2);
      RI61DrawTextAt(hdc, left - 15, top + 2 * pitch, text);
      break;
    case RI61_PHASE_NULLING:
      RI61DrawTextAt(hdc, left - 10, top + pitch, "Nulling:");
      std::snprintf(text, sizeof text, "%2d of %2d", value, gNullSamplesRE2);
      RI61DrawTextAt(hdc, left - 15, top + 2 * pitch, text);
      break;
    default:
      SelectObject(hdc, gFontPanel);
      RI61DrawTextAt(hdc, gNumbersLeftMargin, top + pitch, "Normalization:");
      std::snprintf(text, sizeof text, "%3d %c", value, '%');
      SelectObject(hdc, gFontPanelBold);
      RI61DrawTextAt(hdc, left + 10, top + 2 * pitch, text);
      break;
  }
  SelectObject(hdc, gFontPanel);
  ReleaseDC(gNumbersWnd, hdc);
}

void DrawRE2StatusFields(unsigned letter, unsigned status, double reference) {
  const bool marked = IsRI61MarkedLetter(letter) || letter == 'K' || letter == 'k';
  char battery[32], current[32];
  // Scales the status byte to volts: 80 gives 11.998, shown as " 12.0 V". The field turns red when
  // this is at or below gRE2CompareLevel.
  const double volts = status / 6.66757;
  FormatTextOf(battery, sizeof battery, " %4.1f V", volts);
  // A low battery shows on red.
  const bool low = volts <= gRE2CompareLevel;
  FormatTextOf(current, sizeof current, "%4.1f A", reference * gRI61CurrentFactors[0]);
  // The instrument repeats these with every reading: the fields are drawn
  // together, only when one of them would change.
  static FieldShown shown;
  FieldKey key;
  // The key holds the window, fonts, brushes and rects as well as the texts, so a change of layout
  // or brush also redraws the fields.
  key << gScreenLogWnd << gFontPanel << gFontPanelBold << SharedButtonFaceBrush() << RedBrush() << gMarkerRect
      << gStatusFieldRects[STATUS_BATTERY] << gStatusFieldRects[STATUS_CURRENT] << marked << battery << low
      << current;
  // Without a window the key is not recorded, so the fields are drawn on the first call after the
  // window exists.
  if (!gScreenLogWnd || !FieldNeedsDrawing(&shown, key)) return;
  HDC hdc = RI61WindowDC(gScreenLogWnd);
  if (!hdc) return;
  SetBkMode(hdc, TRANSPARENT);
  FillRect(hdc, &gMarkerRect, SharedButtonFaceBrush());
  if (marked) {
    HGDIOBJ old = SelectObject(hdc, gFontPanelBold);
    RI61DrawTextAt(hdc, gMarkerRect.left, gMarkerRect.top, "MARKER");
    SelectObject(hdc, old);
  }
  const RECT& batteryRect = gStatusFieldRects[STATUS_BATTERY];
  DrawPanelField(hdc, batteryRect, gFontPanel, nullptr);
  // Red is filled over the field that DrawPanelField drew. The text is then drawn on top of it
  // with the transparent background set above.
  if (low) FillRect(hdc, &batteryRect, RedBrush());
  HGDIOBJ old = SelectObject(hdc, gFontPanel);
  WCHAR wide[32];
  WidenString(battery, wide);
  ExtTextOutW(hdc, batteryRect.left, batteryRect.top, ETO_CLIPPED, &batteryRect, wide,
              static_cast<UINT>(wcslen(wide)), nullptr);
  SelectObject(hdc, old);
  DrawPanelField(hdc, gStatusFieldRects[STATUS_CURRENT], gFontPanel, current);
  ReleaseDC(gScreenLogWnd, hdc);
}

// Enables buttons 0, 1 and 3 of the row, leaving button 2 as it is. It also enables the first
// CHANNEL_BOX_SECOND_ROW check boxes of the first row, and of the second row when secondRow is
// nonzero.
void EnableRE2Controls(HWND* row, int secondRow) {
  for (int b : {0, 1, 3})
    if (row[b]) EnableWindow(row[b], TRUE);
  for (int i = 0; i < CHANNEL_BOX_SECOND_ROW; ++i) {
    if (gChannelCheckBoxes[i]) EnableWindow(gChannelCheckBoxes[i], TRUE);
    if (secondRow && gChannelCheckBoxes2[i]) EnableWindow(gChannelCheckBoxes2[i], TRUE);
  }
}

// While monitoring, the soft buttons are re-enabled; in any other state, the stand-by buttons are.
// Both check-box rows are re-enabled either way.
void EnableRE2ControlsAfterProcedure() {
  EnableRE2Controls(gLoggingState == LOG_MONITORING ? gSoftButtons : gStandByButtons, 1);
}
