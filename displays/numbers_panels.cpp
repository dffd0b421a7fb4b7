// The numbers panel: the latest reading as text. The labels of the RI61,
// MG601 and CS-21 panels stay while their handlers rewrite the value column
// at each reading; the RA31 family's handlers draw their panel whole, with
// the mismatch lamps beside it on the logging screen.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/app_globals.h"
#include "common/helpers.h"
#include "common/product.h"
#include "displays.h"
#include "displays/display_drawing.h"
#include "displays/field_shown.h"
#include "io/decimal_text.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

// Labels are drawn in blue, and black is restored afterwards for the value rows drawn later on the
// same DC.
const COLORREF kLabelBlue = RGB(0, 0, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// DrawNarrowText widens into 96 WCHARs, the same size as this buffer.
void DrawFormatted(HDC hdc, int x, int y, bool endsAtX, const char* format, va_list args) {
  char narrow[96];
  FormatText(narrow, sizeof narrow, format, args);
  DrawNarrowText(hdc, x, y, endsAtX, narrow);
}

void TextAt(HDC hdc, int x, int y, const char* format, ...) {
  va_list args;
  va_start(args, format);
  DrawFormatted(hdc, x, y, false, format, args);
  va_end(args);
}

// Top of text line k. For example, with top 10 and pitch 20, Row(3) = 10 + 60 = 70.
int Row(int k) { return gNumbersTextRect.top + k * gTextLinePitch; }

bool Logging() { return gLoggingState == LOG_LOGGING; }

// Green while logging and white otherwise. The fill is part of what DrawPanelRows compares, so a
// change of logging state redraws the whole panel.
HBRUSH PanelBrush() { return Logging() ? gBrushGreen : gBrushWhite; }

// Transparent mode lets the text drawn afterwards keep the fill behind its glyphs.
void FillPanel(HDC hdc, HBRUSH brush) {
  SetBkMode(hdc, TRANSPARENT);
  FillVisible(hdc, gNumbersPanelRect, brush);
}

// A lamp beside the panel, on the logging screen: orange, or the button face.
// Lamps rarely change: one is drawn only when it would.
void DrawLamp(int index, bool orange) {
  // One memo per lamp. The key holds the window, the box, both brushes, the pen and the state, so
  // a change to any of them redraws the lamp.
  static FieldShown shown[2];
  if (!gScreenLogWnd || index < 0 || index > 1) return;
  const RECT& box = gNumbersRects[index];
  FieldKey key;
  key << gScreenLogWnd << box << gBrushButtonFace << gBrushOrange << gPenOrange << orange;
  if (!FieldNeedsDrawing(&shown[index], key)) return;
  // The lamps live on the logging screen, so they use that window's own DC rather than the numbers
  // panel's hdc.
  HDC hdc = GetDC(gScreenLogWnd);
  if (!hdc) return;
  // The button-face fill comes first so that switching a lamp off erases its ellipse.
  FillRect(hdc, &box, gBrushButtonFace);
  if (orange) {
    HGDIOBJ oldBrush = SelectObject(hdc, gBrushOrange);
    HGDIOBJ oldPen = SelectObject(hdc, gPenOrange);
    Ellipse(hdc, box.left, box.top + 1, box.right, box.bottom);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
  }
  ReleaseDC(gScreenLogWnd, hdc);
}

// 'V' reads as vertical, and any other letter reads as horizontal.
PanelRow DipoleRow(int y, char dipoleLetter) {
  return TextRow(gNumbersLeftMargin, y, gFontPanel, "%s", dipoleLetter == 'V' ? "Dipole: Vertical" : "Dipole: Horiz.");
}

void DrawNumbersRows(HDC hdc, PanelShown* shown, HBRUSH fill, const PanelRow* rows, int count, int firstValueRow) {
  DrawPanelRows(hdc, gNumbersWnd, shown, gNumbersPanelRect, fill, rows, count, firstValueRow);
}

// twoSensors is compared with 1 when gSensorCount is 1, else 0, and -1 matches either. Unlisted
// texts are null, which ends the label loops.
struct Labels {
  int product;
  int twoSensors;  // -1 either
  int x;           // offset from gNumbersLeftMargin
  int pitchLess;   // rows this much closer than gTextLinePitch
  const char* texts[8];
};

// A product without a row here gets its panel filled but no labels. CS-21 packs eight rows by
// using a pitch 3 pixels tighter.
const Labels kLabels[] = {
    {PRODUCT_MG601, 1, -8, 0, {"G #1:", "G #2:"}},
    {PRODUCT_MG601, 0, -8, 0, {"G #1:"}},
    {PRODUCT_RI61RE2, 1, -8, 0, {"LE:", "LL:", "LF:", "RE:", "RL:", "RF:"}},
    {PRODUCT_RI61RE2, 0, -8, 0, {"ChE:", "ChL:", "ChF:"}},
    {PRODUCT_RI61DI2, -1, 0, 0, {"Ch1", "Ch2", "Ch3", "Ch4"}},
    {PRODUCT_CS21, -1, -8, 3, {"HC #1:", "HI  #1:", "PC #1:", "PI  #1:", "HC #2:", "HI  #2:", "PC #2:", "PI  #2:"}},
};

const Labels* LabelsOfProduct() {
  const int twoSensors = gSensorCount == 1 ? 1 : 0;
  for (const Labels& l : kLabels)
    if (l.product == gProduct && (l.twoSensors < 0 || l.twoSensors == twoSensors)) return &l;
  return nullptr;
}

// The RI61-DI2's dot at the channel the colour map shows, while measuring
// with GPS. Dark green, so that it shows on the green panel too.
void DrawMappedChannelDot(HDC hdc) {
  if (gColorMapView < 1 || gColorMapView > 4 || gRI61Phase != 1 || gGPSEnabled < 1) return;
  // The dot is centred on line gColorMapView - 1, 3 pixels above mid-line. For example, with top
  // 10, pitch 20 and view 2: 10 + 30 - 3 = 37. It sits in the 6 pixels left of the margin.
  const int centre = gNumbersTextRect.top + static_cast<int>((gColorMapView - 0.5) * gTextLinePitch) - 3;
  HGDIOBJ oldBrush = SelectObject(hdc, gBrushDarkGreen);
  HGDIOBJ oldPen = SelectObject(hdc, gPenDarkGreen);
  Ellipse(hdc, gNumbersLeftMargin - 7, centre - 3, gNumbersLeftMargin - 1, centre + 3);
  SelectObject(hdc, oldPen);
  SelectObject(hdc, oldBrush);
}

}  // namespace

void DrawNarrowText(HDC hdc, int x, int y, bool endsAtX, const char* narrow) {
  WCHAR wide[96];
  WidenString(narrow, wide);
  // The length comes from the narrow text, one wide character per byte.
  const int length = static_cast<int>(std::strlen(narrow));
  if (endsAtX) {
    SIZE size{};
    GetTextExtentPoint32W(hdc, wide, length, &size);
    // Right alignment shifts x left by the measured width. For example, right 100 and width 36
    // give x = 64.
    x -= size.cx;
  }
  TextOutW(hdc, x, y, wide, length);
}

// Right-aligned so that the text ends at x = right.
void TextEndingAt(HDC hdc, int right, int y, const char* format, ...) {
  va_list args;
  va_start(args, format);
  DrawFormatted(hdc, right, y, true, format, args);
  va_end(args);
}

void ValueEndingAt(HDC hdc, int right, int y, double value, int decimals, int width) {
  char narrow[96];
  FormatFixedValue(value, decimals, width, narrow, sizeof narrow);
  DrawNarrowText(hdc, right, y, true, narrow);
}

void DrawNumbersLabels(HDC hdc) {
  if (!hdc) return;
  // The fill below erases every field, so all memos are invalidated first; otherwise unchanged
  // values would be skipped and stay erased.
  ForgetFieldsShown();
  FillPanel(hdc, PanelBrush());
  const Labels* labels = LabelsOfProduct();
  // The fill happens even when there are no labels.
  if (!labels) return;
  HGDIOBJ oldFont = SelectObject(hdc, gFontPanel);
  SetTextColor(hdc, kLabelBlue);
  const int pitch = gTextLinePitch - labels->pitchLess;
  // The loop stops at the first null text or after 8 labels.
  for (int k = 0; k < 8 && labels->texts[k]; ++k)
    TextAt(hdc, gNumbersLeftMargin + labels->x, gNumbersTextRect.top + k * pitch, "%s", labels->texts[k]);
  SetTextColor(hdc, kBlack);
  SelectObject(hdc, oldFont);
  if (gProduct == PRODUCT_RI61DI2) DrawMappedChannelDot(hdc);
}

void RedrawNumbersPanel() {
  if (!gNumbersWnd) return;
  HDC hdc = GetDC(gNumbersWnd);
  if (!hdc) return;
  DrawNumbersLabels(hdc);
  ReleaseDC(gNumbersWnd, hdc);
}

int NumbersLabelsRight(HDC hdc) {
  const Labels* labels = LabelsOfProduct();
  // Without a DC or labels, the result is just the margin.
  if (!hdc || !labels) return gNumbersLeftMargin;
  HGDIOBJ oldFont = SelectObject(hdc, gFontPanel);
  LONG widest = 0;
  for (int k = 0; k < 8 && labels->texts[k]; ++k) {
    WCHAR wide[16];
    WidenString(labels->texts[k], wide);
    SIZE size{};
    GetTextExtentPoint32W(hdc, wide, static_cast<int>(std::strlen(labels->texts[k])), &size);
    widest = std::max(widest, size.cx);
  }
  SelectObject(hdc, oldFont);
  // For example, margin 20, x -8 and widest 40 give 20 - 8 + 40 + 1 = 53.
  return gNumbersLeftMargin + labels->x + static_cast<int>(widest) + 1;
}

void DrawNumbersValues(HDC hdc, double ch1, double ch2, double ch3, double ch4) {
  if (!hdc) return;
  // The value column is cleared up to the labels' end, not into them: in the
  // larger panel font "Ch1" reaches past the column's left edge.
  RECT column = gNumbersTextRect;
  HGDIOBJ oldFont = SelectObject(hdc, gFontPanel);
  SIZE label{};
  // The width of "Ch4" stands in for every RI61-DI2 label.
  GetTextExtentPoint32W(hdc, L"Ch4", 3, &label);
  SelectObject(hdc, oldFont);
  // The left edge only ever moves right, never into the text rectangle's own margin.
  column.left = std::max<LONG>(column.left, gNumbersLeftMargin + label.cx + 1);
  const double values[4] = {ch1, ch2, ch3, ch4};
  PanelRow rows[4];
  // Each value is right-aligned 10 pixels inside the column, with one decimal at width 10, in the
  // bold font.
  for (int k = 0; k < 4; ++k) rows[k] = ValueRow(gNumbersTextRect.right - 10, Row(k), gFontPanelBold, values[k], 1, 10);
  // firstValueRow 0 makes every row a value row, so one changed channel redraws only its own band.
  static PanelShown shown;
  DrawPanelRows(hdc, gNumbersWnd, &shown, column, PanelBrush(), rows, 4, 0);
}

// The RA31 family's panels: the dipole and gain rows stay while the values
// below them change with every reading.
void DrawRA31Numbers(HDC hdc, int inphaseOnly, char dipoleLetter, int16_t gain, double value1, double value2,
                     int battery) {
  // The lamp is updated before the DC check, so it follows the reading even when the panel cannot
  // be drawn.
  DrawLamp(1, dipoleLetter != gSessionDipoleLetter);
  if (!hdc) return;
  PanelRow rows[4];
  // Battery readings replace the dipole and gain rows, with value1 and value2 in volts.
  if (battery) {
    rows[0] = TextRow(gNumbersLeftMargin, Row(0), gFontPanel, "Battery Levels");
    rows[1] = TextRow(gNumbersLeftMargin, Row(1), gFontPanel, "      [Volts]");
    rows[2] = TextRow(gNumbersLeftMargin, Row(2), gFontPanelBold, "B: %8.2f", value1);
    rows[3] = TextRow(gNumbersLeftMargin, Row(3), gFontPanelBold, "B: %8.2f", value2);
  } else {
    rows[0] = DipoleRow(Row(0), dipoleLetter);
    rows[1] = TextRow(gNumbersLeftMargin, Row(1), gFontPanel, "Gain: %5d", gain);
    // The empty row draws nothing, but its band is still cleared when it changes.
    rows[2] = inphaseOnly ? TextRow(gNumbersLeftMargin, Row(2), gFontPanelBold, "%s", "")
                          : TextRow(gNumbersLeftMargin, Row(2), gFontPanelBold, "C: %8.2f", value1);
    rows[3] = TextRow(gNumbersLeftMargin, Row(3), gFontPanelBold, "I:  %8.2f", value2);
  }
  static PanelShown shown;
  // The dipole and gain rows are static, so a change to either redraws the whole panel.
  DrawNumbersRows(hdc, &shown, PanelBrush(), rows, 4, 2);
}

// The second argument is ignored.
void DrawDI34Numbers(HDC hdc, int, char dipoleLetter, int16_t gain, double conductivity, int spacing) {
  // In manual survey mode only lamp 1 is cleared, and lamp 0 keeps its last state.
  if (gSurveyMode != SURVEY_MANUAL) {
    DrawLamp(1, dipoleLetter != gDI34DipoleLetter);
    DrawLamp(0, spacing != gDI34Spacing);
  } else {
    DrawLamp(1, false);
  }
  if (!hdc) return;
  const int top = gNumbersTextRect.top, pitch = gTextLinePitch;
  // The separation and gain rows sit 2 and 4 pixels above their regular lines.
  const PanelRow rows[4] = {DipoleRow(top, dipoleLetter),
                            TextRow(gNumbersLeftMargin, top + pitch - 2, gFontPanel, "Sep:  %4d m", spacing),
                            TextRow(gNumbersLeftMargin, top + 2 * pitch - 4, gFontPanel, "Gain: %5d", gain),
                            TextRow(gNumbersLeftMargin, Row(3), gFontPanelBold, "C: %8.2f", conductivity)};
  static PanelShown shown;
  // Only the conductivity row is a value row.
  DrawNumbersRows(hdc, &shown, PanelBrush(), rows, 4, 3);
}

void DrawRI38Numbers(HDC hdc, int inphaseSetting, char dipoleLetter, int16_t gain, double value, int mode) {
  const bool inphase = mode > 1;
  // The reading is of the other kind than the one set up.
  const bool mismatch = (inphaseSetting != 0 && !inphase) || (inphaseSetting == 0 && inphase);
  DrawLamp(1, dipoleLetter != gSessionDipoleLetter);
  DrawLamp(0, mismatch);
  if (!hdc) return;
  const PanelRow rows[4] = {
      DipoleRow(Row(0), dipoleLetter), TextRow(gNumbersLeftMargin, Row(1), gFontPanel, "Gain: %5d", gain),
      inphase ? TextRow(gNumbersLeftMargin, Row(2), gFontPanelBold, "%s", "")
              : TextRow(gNumbersLeftMargin, Row(2), gFontPanelBold, "C: %8.2f", value),
      inphase ? TextRow(gNumbersLeftMargin, Row(3), gFontPanelBold, "I:  %8.2f", value)
              : TextRow(gNumbersLeftMargin, Row(3), gFontPanelBold, "%s", "")};
  static PanelShown shown;
  // The orange fill applies only while logging. A change of fill counts as a layout change, so the
  // whole panel is redrawn.
  DrawNumbersRows(hdc, &shown, Logging() && mismatch ? gBrushOrange : PanelBrush(), rows, 4, 2);
}

void DrawRI38VI2Numbers(HDC hdc, char dipoleLetter, double c1, double i1, double c2, double i2) {
  DrawLamp(1, dipoleLetter != gSessionDipoleLetter);
  if (!hdc) return;
  // The second pair is labelled with the lower-case dipole letter, and letters other than V and H
  // pass through unchanged.
  const char lower = dipoleLetter == 'V' ? 'v' : dipoleLetter == 'H' ? 'h' : dipoleLetter;
  // The second pair of values is shown only when gRI38VI2Type is 0.
  const bool second = gRI38VI2Type == 0;
  const PanelRow rows[4] = {
      TextRow(gNumbersLeftMargin, Row(0), gFontPanelBold, "C%c: %8.2f", dipoleLetter, c1),
      TextRow(gNumbersLeftMargin, Row(1), gFontPanelBold, "I%c:  %8.2f", dipoleLetter, i1),
      second ? TextRow(gNumbersLeftMargin, Row(2), gFontPanelBold, "c%c: %8.2f", lower, c2)
             : TextRow(gNumbersLeftMargin, Row(2), gFontPanelBold, "%s", ""),
      second ? TextRow(gNumbersLeftMargin, Row(3), gFontPanelBold, "i%c:  %8.2f", lower, i2)
             : TextRow(gNumbersLeftMargin, Row(3), gFontPanelBold, "%s", "")};
  static PanelShown shown;
  DrawNumbersRows(hdc, &shown, PanelBrush(), rows, 4, 0);
}
