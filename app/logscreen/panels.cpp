// The status line across the top of the logging screen and the fields whose
// place does not depend on the view: every field is as wide as the widest
// text it will hold, measured in the panel fonts.
#include <algorithm>

#include "app/logscreen/layout.h"
#include "app/logscreen/layout_internal.h"
#include "app/logscreen/neighbours.h"
#include "settings/settings.h"

int gMeasuredHeight;

int MeasureText(HDC hdc, HFONT font, const WCHAR* text) {
  HGDIOBJ previous = SelectObject(hdc, font);
  SIZE size{};
  GetTextExtentPoint32W(hdc, text, lstrlenW(text), &size);
  SelectObject(hdc, previous);
  gMeasuredHeight = size.cy;
  return size.cx;
}

bool DI34ManualStations() { return gProduct == PRODUCT_DI34 && gTriggerMode == SURVEY_MANUAL; }

namespace {

// The DI34-3's Manual-mode hint (the station prompts) and the stations of
// the line, on the top line: the hint centred between the state line and
// the map size and the count after it, both clear of the marker, which each
// reading redraws; where the top line is too short for both, the hint moves
// left to make room. Where the stretch over the map is still too short, a
// portrait screen puts the count on the speed line, left of the speed; a
// landscape one over the profiles, or, too narrow for that
// (under 800 pixels), puts the hint there and the count on the line under
// the map or, with the map hidden, after the marker. Five digits: a line
// of a hundred thousand confirmed stations is beyond any survey.
void LayoutPauseHintAndLineCount(HDC hdc) {
  const int stateRight = gStateLineRect.right, mapSizeLeft = gMapSizeRect.left;
  const int hintWidth = MeasureText(hdc, gFontPanelBold, L"Push switch RECORD") + 2;
  int hintLeft = stateRight + (mapSizeLeft - stateRight - hintWidth) / 2;
  gPauseHintRect = {hintLeft, 2, hintLeft + hintWidth, 20};
  gLineCountRect = {};
  if (!DI34ManualStations()) return;
  const int labelWidth = MeasureText(hdc, gFontPanel, kLineCountLabel);
  const int valueWidth = MeasureText(hdc, gFontPanelBold, L"88888") + 2;
  const int countWidth = labelWidth + 4 + valueWidth;
  const int freeLeft = gMarkerRect.right + 10, freeRight = mapSizeLeft - 10;
  hintLeft = std::max(freeLeft, std::min(hintLeft, freeRight - hintWidth - 10 - countWidth));
  RECT count = RectAt(hintLeft + hintWidth + 10, 2, countWidth, 18);
  if (count.right > freeRight) {
    const int overProfiles = gMapWindowLeft + gMapWindowWidth + 10;
    const int profileRight = gCurveWindowLeft + gCurveWindowWidth;
    if (gPortraitLayout == 1) {
      const int left = gCurveWindowLeft + MeasureText(hdc, gFontPanel, L"888.8") + 20;
      count = {left, gSpeedTextRect.top, left + countWidth, gSpeedTextRect.bottom};
    } else if (hintLeft + hintWidth <= freeRight && overProfiles + countWidth <= profileRight) {
      count = RectAt(overProfiles, 2, countWidth, 18);
    } else {
      hintLeft = overProfiles;
      count = RectAt(freeLeft, 2, countWidth, 18);
      if (count.right > freeRight && gMapVisible == 1 && gLineUnderMap.bottom > gLineUnderMap.top)
        count = RectAt(gLineUnderMap.left, gLineUnderMap.top, countWidth, 18);
    }
  }
  gPauseHintRect = {hintLeft, 2, hintLeft + hintWidth, 20};
  gLineCountLabelLeft = count.left;
  gLineCountRect = {count.left + labelWidth + 4, count.top, count.right, count.bottom};
}

void LayoutTopLine(HDC hdc) {
  const int L = gCurveWindowLeft, S = gMapWindowWidth;
  int w = MeasureText(hdc, gFontPanel, L"Monitoring (Manual)");
  gStateLineRect = {L + 1, 2, L + w + 2, 20};
  const int stateRight = gStateLineRect.right;

  w = MeasureText(hdc, gFontPanelBold, L"MARKER");
  const bool farMarker = gProduct != PRODUCT_RI61RE2 && gScreenWidth >= 1000 && gNavEdition;
  const int markerLeft = stateRight + (farMarker ? 175 : 20);
  gMarkerRect = {markerLeft, 0, markerLeft + w + 2, 20};

  w = MeasureText(hdc, gFontPanel, kMapSizeSample);
  gMapSizeRect = {L + S - w, 2, L + S, 20};
  const int mapSizeLeft = gMapSizeRect.left;

  w = MeasureText(hdc, gFontPanelBold, L"Channel 4/T");
  const int titleLeft = stateRight + (mapSizeLeft - stateRight) / 2 - w / 2;
  gChannelTitleRect = {titleLeft, 0, titleLeft + w, 20};
}

void LayoutRI384Fields(HDC hdc) {
  const int L = gCurveWindowLeft, M = gMapWindowLeft, S = gMapWindowWidth;
  // Right of the profile, but never into the map-size label (a narrow map
  // on a portrait screen); as wide as its longest state in the regular
  // panel font it is drawn in.
  int w = MeasureText(hdc, gFontPanel, L"Calib/Offset: ON");
  const int calibRight = std::min(L + gCurveWindowWidth - 5, static_cast<int>(gMapSizeRect.left) - 10);
  gRI384CalibRect = {calibRight - w, 2, calibRight, 20};
  // A map narrowed for the profile beside it (a landscape screen under 800
  // pixels) leaves it no room between the state line and the map size: it
  // takes the line under the map, or, with the map hidden, the top line
  // after the state line.
  const int afterStateLine = gStateLineRect.right + 10;
  if (gPortraitLayout != 1 && gRI384CalibRect.left < afterStateLine) {
    if (gMapVisible == 1 && gLineUnderMap.bottom > gLineUnderMap.top)
      gRI384CalibRect = {gLineUnderMap.left, gLineUnderMap.top, gLineUnderMap.left + w, gLineUnderMap.bottom};
    else
      gRI384CalibRect = {afterStateLine, 2, afterStateLine + w, 20};
  }

  // Centred over the profile, left of the calibration state; where the
  // profile is too narrow for it (or, in portrait, starts under the state
  // line) it follows the state line instead. A portrait top line too full
  // for it leaves it the line between the profile and the soft buttons; a
  // small landscape screen's, the top line right of the map, over the
  // profiles (unless the inversion fields hold that place, which they do
  // only where they have no rows of their own).
  w = MeasureText(hdc, gFontPanel, L"Dipole Mode: Horizontal");
  const int afterState = gStateLineRect.right + 10;
  int left = std::max(gProfileLeft + (gRI384CalibRect.left - gProfileLeft - w) / 2, afterState);
  if (left + w > gRI384CalibRect.left - 5) left = afterState;
  gStatusFieldRects[STATUS_DIPOLE] = {left, 2, left + w, 20};
  if (left + w <= gRI384CalibRect.left - 5) return;
  if (gPortraitLayout == 1) {
    const int top = gBarWindowTop + gBarHeight + 1;
    gStatusFieldRects[STATUS_DIPOLE] = {gProfileLeft, top, gProfileLeft + w, gSoftButtonTop - 1};
  } else if (!InversionPanelShown() || gInversionBand.bottom > gInversionBand.top) {
    const int overProfiles = M + S + 10;
    gStatusFieldRects[STATUS_DIPOLE] = {overProfiles, 2, overProfiles + w, 20};
  }
}

void LayoutBusyDots() {
  const int left = gTileStepX / 2 - 30, top = gTileStepY / 2 + 40;
  for (int i = 0; i < 5; ++i) gBusyDotRects[i] = RectAt(left + i * (12 + 5), top, 12, 13);
  gBusyAreaRect = {left, top, gBusyDotRects[4].right, gBusyDotRects[4].bottom};
}

// Areas of the numbers panel, in the numbers window's own coordinates.
void LayoutNumbersAreas() {
  const int P = gTextLinePitch;
  gNumbersLeftMargin = 10;
  int textLeft = gNumbersLeftMargin + (gScreenWidth > 1000 || gScreenHeight > 900 ? 22 : 20);
  if (gProduct == PRODUCT_CS21) textLeft += 10;
  const int bottom = gNumbersWindowTop + gNumbersPanelHeight;
  gNumbersTextRect = {textLeft, 7, 110, bottom};
  gNumbersPanelRect = {0, 0, 110, bottom};
  if (gProduct == PRODUCT_RI61RE2) {
    const int rows = gSensorCount == 1 ? 6 : 3;
    for (int k = 0; k < 6; ++k)
      gRE2ValueRects[k] = k < rows ? RECT{textLeft + 10, 7 + k * P, 110, 7 + (k + 1) * P} : RECT{};
  }
  if (gProduct == PRODUCT_CS21) {
    gCS21PanelRectB = {textLeft, 7, 110, 7 + 4 * P - 12};
    gCS21PanelRectA = {textLeft, gCS21PanelRectB.bottom, 110, bottom};
  }
}

}  // namespace

void LayoutTopLineFieldsOfView(HDC hdc) {
  LayoutPauseHintAndLineCount(hdc);
  if (gProduct == PRODUCT_RI384) LayoutRI384Fields(hdc);
  if (gProduct == PRODUCT_RI61RE2) LayoutRE2IndicatorAndMarker(hdc);
}

void LayoutStatusPanel(HWND window) {
  HDC hdc = GetDC(window);
  LayoutTopLine(hdc);
  if (gProduct == PRODUCT_RI61RE2) LayoutChannelIndicator(hdc);
  LayoutBusyDots();
  LayoutNumbersAreas();
  ReleaseDC(window, hdc);
}
