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
#include "io/decimal_text.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

const COLORREF kLabelBlue = RGB(0, 0, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// 8-bit text, widened and drawn from x, or ending at x when endsAtX.
void DrawNarrow(HDC hdc, int x, int y, bool endsAtX, const char* narrow) {
  WCHAR wide[96];
  WidenString(narrow, wide);
  const int length = static_cast<int>(std::strlen(narrow));
  if (endsAtX) {
    SIZE size{};
    GetTextExtentPoint32W(hdc, wide, length, &size);
    x -= size.cx;
  }
  TextOutW(hdc, x, y, wide, length);
}

void DrawFormatted(HDC hdc, int x, int y, bool endsAtX, const char* format, va_list args) {
  char narrow[96];
  std::vsnprintf(narrow, sizeof narrow, format, args);
  DrawNarrow(hdc, x, y, endsAtX, narrow);
}

void TextAt(HDC hdc, int x, int y, const char* format, ...) {
  va_list args;
  va_start(args, format);
  DrawFormatted(hdc, x, y, false, format, args);
  va_end(args);
}

int Row(int k) { return gNumbersTextRect.top + k * gTextLinePitch; }

bool Logging() { return gLoggingState == LOG_LOGGING; }

HBRUSH PanelBrush() { return Logging() ? gBrushGreen : gBrushWhite; }

void FillPanel(HDC hdc, HBRUSH brush) {
  SetBkMode(hdc, TRANSPARENT);
  FillVisible(hdc, gNumbersPanelRect, brush);
}

// A lamp beside the panel, on the logging screen: orange, or the button face.
void DrawLamp(int index, bool orange) {
  if (!gScreenLogWnd) return;
  HDC hdc = GetDC(gScreenLogWnd);
  if (!hdc) return;
  const RECT& box = gNumbersRects[index];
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

void DrawDipoleText(HDC hdc, int y, char dipoleLetter) {
  TextAt(hdc, gNumbersLeftMargin, y, dipoleLetter == 'V' ? "Dipole: Vertical" : "Dipole: Horiz.");
}

struct Labels {
  int product;
  int twoSensors;  // -1 either
  int x;           // offset from gNumbersLeftMargin
  int pitchLess;   // rows this much closer than gTextLinePitch
  const char* texts[8];
};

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
  const int centre = gNumbersTextRect.top + static_cast<int>((gColorMapView - 0.5) * gTextLinePitch) - 3;
  HGDIOBJ oldBrush = SelectObject(hdc, gBrushDarkGreen);
  HGDIOBJ oldPen = SelectObject(hdc, gPenDarkGreen);
  Ellipse(hdc, gNumbersLeftMargin - 7, centre - 3, gNumbersLeftMargin - 1, centre + 3);
  SelectObject(hdc, oldPen);
  SelectObject(hdc, oldBrush);
}

}  // namespace

// Right-aligned so that the text ends at x = right.
void TextEndingAt(HDC hdc, int right, int y, const char* format, ...) {
  va_list args;
  va_start(args, format);
  DrawFormatted(hdc, right, y, true, format, args);
  va_end(args);
}

void ValueEndingAt(HDC hdc, int right, int y, double value, int decimals, int width) {
  char narrow[96];
  if (WriteFixedDecimal(value, decimals, width, false, narrow, sizeof narrow) < 0)
    std::snprintf(narrow, sizeof narrow, "%*.*f", width, decimals, value);
  DrawNarrow(hdc, right, y, true, narrow);
}

void DrawNumbersLabels(HDC hdc) {
  if (!hdc) return;
  FillPanel(hdc, PanelBrush());
  const Labels* labels = LabelsOfProduct();
  if (!labels) return;
  HGDIOBJ oldFont = SelectObject(hdc, gFontPanel);
  SetTextColor(hdc, kLabelBlue);
  const int pitch = gTextLinePitch - labels->pitchLess;
  for (int k = 0; k < 8 && labels->texts[k]; ++k)
    TextAt(hdc, gNumbersLeftMargin + labels->x, gNumbersTextRect.top + k * pitch, "%s", labels->texts[k]);
  SetTextColor(hdc, kBlack);
  SelectObject(hdc, oldFont);
  if (gProduct == PRODUCT_RI61DI2) DrawMappedChannelDot(hdc);
}

int NumbersLabelsRight(HDC hdc) {
  const Labels* labels = LabelsOfProduct();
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
  return gNumbersLeftMargin + labels->x + static_cast<int>(widest) + 1;
}

void DrawNumbersValues(HDC hdc, double ch1, double ch2, double ch3, double ch4) {
  if (!hdc) return;
  SetBkMode(hdc, TRANSPARENT);
  // The value column is cleared up to the labels' end, not into them: in the
  // larger panel font "Ch1" reaches past the column's left edge.
  RECT column = gNumbersTextRect;
  HGDIOBJ oldFont = SelectObject(hdc, gFontPanel);
  SIZE label{};
  GetTextExtentPoint32W(hdc, L"Ch4", 3, &label);
  column.left = std::max<LONG>(column.left, gNumbersLeftMargin + label.cx + 1);
  FillVisible(hdc, column, PanelBrush());
  SelectObject(hdc, gFontPanelBold);
  SetTextColor(hdc, kBlack);
  const double values[4] = {ch1, ch2, ch3, ch4};
  for (int k = 0; k < 4; ++k) ValueEndingAt(hdc, gNumbersTextRect.right - 10, Row(k), values[k], 1, 10);
  SelectObject(hdc, oldFont);
}

void DrawRA31Numbers(HDC hdc, int inphaseOnly, char dipoleLetter, int16_t gain, double value1, double value2,
                     int battery) {
  DrawLamp(1, dipoleLetter != gSessionDipoleLetter);
  if (!hdc) return;
  FillPanel(hdc, PanelBrush());
  SetTextColor(hdc, kBlack);
  HGDIOBJ oldFont = SelectObject(hdc, gFontPanel);
  if (battery) {
    TextAt(hdc, gNumbersLeftMargin, Row(0), "Battery Levels");
    TextAt(hdc, gNumbersLeftMargin, Row(1), "      [Volts]");
    SelectObject(hdc, gFontPanelBold);
    TextAt(hdc, gNumbersLeftMargin, Row(2), "B: %8.2f", value1);
    TextAt(hdc, gNumbersLeftMargin, Row(3), "B: %8.2f", value2);
  } else {
    DrawDipoleText(hdc, Row(0), dipoleLetter);
    TextAt(hdc, gNumbersLeftMargin, Row(1), "Gain: %5d", gain);
    SelectObject(hdc, gFontPanelBold);
    if (!inphaseOnly) TextAt(hdc, gNumbersLeftMargin, Row(2), "C: %8.2f", value1);
    TextAt(hdc, gNumbersLeftMargin, Row(3), "I:  %8.2f", value2);
  }
  SelectObject(hdc, oldFont);
}

void DrawDI34Numbers(HDC hdc, int, char dipoleLetter, int16_t gain, double conductivity, int spacing) {
  if (gSurveyMode != SURVEY_MANUAL) {
    DrawLamp(1, dipoleLetter != gDI34DipoleLetter);
    DrawLamp(0, spacing != gDI34Spacing);
  } else {
    DrawLamp(1, false);
  }
  if (!hdc) return;
  FillPanel(hdc, PanelBrush());
  SetTextColor(hdc, kBlack);
  HGDIOBJ oldFont = SelectObject(hdc, gFontPanel);
  const int top = gNumbersTextRect.top, pitch = gTextLinePitch;
  DrawDipoleText(hdc, top, dipoleLetter);
  TextAt(hdc, gNumbersLeftMargin, top + pitch - 2, "Sep:  %4d m", spacing);
  TextAt(hdc, gNumbersLeftMargin, top + 2 * pitch - 4, "Gain: %5d", gain);
  SelectObject(hdc, gFontPanelBold);
  TextAt(hdc, gNumbersLeftMargin, Row(3), "C: %8.2f", conductivity);
  SelectObject(hdc, oldFont);
}

void DrawRI38Numbers(HDC hdc, int inphaseSetting, char dipoleLetter, int16_t gain, double value, int mode) {
  const bool inphase = mode > 1;
  // The reading is of the other kind than the one set up.
  const bool mismatch = (inphaseSetting != 0 && !inphase) || (inphaseSetting == 0 && inphase);
  DrawLamp(1, dipoleLetter != gSessionDipoleLetter);
  DrawLamp(0, mismatch);
  if (!hdc) return;
  FillPanel(hdc, Logging() && mismatch ? gBrushOrange : PanelBrush());
  SetTextColor(hdc, kBlack);
  HGDIOBJ oldFont = SelectObject(hdc, gFontPanel);
  DrawDipoleText(hdc, Row(0), dipoleLetter);
  TextAt(hdc, gNumbersLeftMargin, Row(1), "Gain: %5d", gain);
  SelectObject(hdc, gFontPanelBold);
  if (inphase)
    TextAt(hdc, gNumbersLeftMargin, Row(3), "I:  %8.2f", value);
  else
    TextAt(hdc, gNumbersLeftMargin, Row(2), "C: %8.2f", value);
  SelectObject(hdc, oldFont);
}

void DrawRI38VI2Numbers(HDC hdc, char dipoleLetter, double c1, double i1, double c2, double i2) {
  DrawLamp(1, dipoleLetter != gSessionDipoleLetter);
  if (!hdc) return;
  FillPanel(hdc, PanelBrush());
  SetTextColor(hdc, kBlack);
  HGDIOBJ oldFont = SelectObject(hdc, gFontPanelBold);
  const char lower = dipoleLetter == 'V' ? 'v' : dipoleLetter == 'H' ? 'h' : dipoleLetter;
  TextAt(hdc, gNumbersLeftMargin, Row(0), "C%c: %8.2f", dipoleLetter, c1);
  TextAt(hdc, gNumbersLeftMargin, Row(1), "I%c:  %8.2f", dipoleLetter, i1);
  if (gRI38VI2Type == 0) {
    TextAt(hdc, gNumbersLeftMargin, Row(2), "c%c: %8.2f", lower, c2);
    TextAt(hdc, gNumbersLeftMargin, Row(3), "i%c:  %8.2f", lower, i2);
  }
  SelectObject(hdc, oldFont);
}
