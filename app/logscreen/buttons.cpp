// Where the layout puts the logging screen's buttons: the soft-button block
// and the pause button, the nine map buttons with their enabling, and the
// channel selector boxes beside the numbers panel.
#include <algorithm>

#include "app/logscreen/layout.h"
#include "app/logscreen/layout_internal.h"
#include "app/logscreen/neighbours.h"
#include "settings/settings.h"

namespace {

// Button i of a row goes to place kPlaceOfButton[i] of the block.
constexpr int kPlaceOfButton[SOFT_BUTTON_COUNT] = {3, 1, 0, 2};

// The caption as shown (without the mnemonic marks), its width in a font
// and that of its widest word.
struct CaptionSize {
  int width, widestWord, height;
};

CaptionSize MeasureCaption(HWND button, HFONT font) {
  WCHAR caption[64];
  const int length = GetWindowTextW(button, caption, 64);
  int shown = 0;
  for (int i = 0; i < length; ++i)
    if (caption[i] != L'&') caption[shown++] = caption[i];
  HDC hdc = GetDC(button);
  HGDIOBJ previous = SelectObject(hdc, font);
  CaptionSize out{0, 0, 0};
  SIZE size{};
  GetTextExtentPoint32W(hdc, caption, shown, &size);
  out.width = size.cx;
  out.height = size.cy;
  for (int start = 0; start < shown;) {
    int end = start;
    while (end < shown && caption[end] != L' ') ++end;
    GetTextExtentPoint32W(hdc, caption + start, end - start, &size);
    if (size.cx > out.widestWord) out.widestWord = size.cx;
    start = end + 1;
  }
  SelectObject(hdc, previous);
  ReleaseDC(button, hdc);
  return out;
}

// A caption too wide for its button (a review button beside a narrow
// profile) breaks between its words when the button is tall enough, else
// takes the bold, then the regular panel font, rather than lose its ends.
// The button draws its caption 4 pixels in from its sides and 2 from its
// top and bottom.
void FitCaption(HWND button, int width, int height) {
  const LONG style = GetWindowLongW(button, GWL_STYLE) & ~BS_MULTILINE;
  for (HFONT font : {ButtonFont(), gFontPanelBold, gFontPanel}) {
    const CaptionSize size = MeasureCaption(button, font);
    const bool oneLine = size.width <= width - 8;
    const bool twoLines = size.widestWord <= width - 8 && 2 * size.height <= height - 4;
    if (oneLine || twoLines || font == gFontPanel) {
      SetWindowLongW(button, GWL_STYLE, oneLine ? style : style | BS_MULTILINE);
      SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      return;
    }
  }
}

// The soft buttons of a screen below 800 pixels are narrow enough for a
// caption to need the same care as the map buttons'.
void MoveSoftButton(int i, int x, int y, int width, int height) {
  for (HWND row : {gSoftButtons[i], gStandByButtons[i]}) {
    if (!row) continue;
    MoveWindow(row, x, y, width, height, FALSE);
    FitCaption(row, width, height);
  }
}

// A 2 x 2 grid: places 0 and 1 in the left column, 2 and 3 in the right.
void PlaceButtonGrid(int left, int top, int buttonWidth, int columnStep, int height) {
  for (int i = 0; i < SOFT_BUTTON_COUNT; ++i) {
    const int c = kPlaceOfButton[i];
    const int x = c < 2 ? left : left + columnStep;
    const int y = top + (c % 2) * (height + 2);
    MoveSoftButton(i, x, y, buttonWidth, height);
  }
}

void MovePauseButton(int x, int y, int width, int height) {
  if (gPauseButton) MoveWindow(gPauseButton, x, y, width, height, FALSE);
}

void PlaceLandscapeMapHidden(int T) {
  const int H = gScreenHeight, P = gTextLinePitch, B = gBarPanelWidth;
  const int left = MapHiddenBlocksRight() + 20;
  const int width = (gBarWindowLeft + B - left - 3 * 2) / 4;
  const int top = H - 16 - (P - 4) * 5 - 12;
  const int height = H - 16 - top;
  for (int i = 0; i < SOFT_BUTTON_COUNT; ++i) MoveSoftButton(i, left + kPlaceOfButton[i] * (width + 2), top, width, height);
  const int pauseLeft = gBarWindowLeft + B - 2 * width;
  MovePauseButton(pauseLeft, top, 2 * width, height);
  // Where the hint's first line is wider than its area (a screen below 800
  // pixels), the area reaches left into the hidden soft buttons' room, up
  // to the information panel's frame, rather than run the hint under PAUSE.
  int hintLeft = gBarWindowLeft + B - TruncToPixel(width * 3.8);
  HDC hdc = GetDC(gScreenLogWnd);
  const int hintWidth = MeasureText(hdc, PauseHintFont(), kPauseHintFirstLine);
  ReleaseDC(gScreenLogWnd, hdc);
  if (pauseLeft - hintLeft < hintWidth + 8) hintLeft = std::max(MapHiddenBlocksRight() - 1, pauseLeft - hintWidth - 8);
  gPauseHintArea = {hintLeft, top + TruncToPixel(T * 0.25), pauseLeft, top + height - 1};
  gSoftButtonLeft = left;
  gSoftButtonTop = top;
  gSoftButtonWidth = width;
  gSoftButtonHeight = height;
}

void PlaceLandscapeMapShown() {
  const int H = gScreenHeight, B = gBarPanelWidth;
  const int e = gScreenWidth <= 800 ? gProfilePlotWidth / 3 : gProfilePlotWidth / 2;
  const int left = gBarWindowLeft - e;
  const int width = B + e - 2;
  const int top = gSoftButtonTop, height = gSoftButtonHeight;
  PlaceButtonGrid(left, top, width / 2, width / 2 + 2, height);
  const int r = (H - top - 4 - 16) / 3;
  const int pauseTop = H - 16 - 2 - 2 * r;
  MovePauseButton(left, pauseTop, width, 2 * r + 2);
  gPauseHintArea = {left, top, left + width + 2, pauseTop - 1};
  gSoftButtonLeft = left;
  gSoftButtonWidth = width;
}

void PlacePortrait() {
  const int W = gScreenWidth, H = gScreenHeight, P = gTextLinePitch;
  int left, width;
  if (gMapVisible == 1) {
    width = (W - 4 - gInfoColumnWidth) / 4;
    left = W - 20 - 2 * width - 2;
  } else {
    left = 20;
    width = (gProfilePlotWidth - 2) / 2;
  }
  const int top = gNumbersWindowTop + gNumbersPanelHeight + P;
  const int height = (H - top - 2 - 16) / 2;
  PlaceButtonGrid(left, top, width, width + 2, height);
  const int r = (H - top - 4 - 16) / 3;
  const int pauseTop = H - 18 - 2 * r;
  MovePauseButton(left, pauseTop, 2 * width + 2, 2 * r + 2);
  gPauseHintArea = {left, gMapVisible == 1 ? top - 2 : top, left + 2 * width + 2, pauseTop - 1};
  gSoftButtonLeft = left;
  gSoftButtonTop = top;
  gSoftButtonWidth = width;
  gSoftButtonHeight = height;
}

void PlaceMapButton(int i, int x, int y, int width, int height, int show) {
  HWND button = gMapButtons[i];
  if (!button) return;
  MoveWindow(button, x, y, width, height, FALSE);
  FitCaption(button, width, height);
  if (show >= 0) ShowWindow(button, show ? SW_SHOW : SW_HIDE);
}

enum { KEEP = -1, HIDE = 0, SHOW = 1 };

void PlaceMapButtonsMapHidden() {
  const int H = gScreenHeight;
  const int q = gCurveWindowWidth / 4;
  const int w4 = (q - 11) / 4, w3 = (q - 9) / 3;
  const int h = (H - gMapButtonTop - 4 - 16) / 3;
  gMapButtonHeight = h;
  const int x0 = 20 + gCurveWindowWidth - q;
  const int row2 = H - 16 - 2 - 2 * h, row3 = H - 16 - h;
  for (int i = 0; i < 4; ++i) PlaceMapButton(i, x0 + i * (w4 + 2) + 5, row2, w4, h, HIDE);
  for (int i = 4; i < 7; ++i) PlaceMapButton(i, x0 + (i - 4) * (w3 + 2) + 5, row3, w3, h, HIDE);
  PlaceMapButton(7, x0 + w3 + 7, row2 - h - 2, 2 * w3 + 2, h, HIDE);
  PlaceMapButton(8, x0 + w3 + 7, row2 - h - 2, 2 * w3 + 2, h, KEEP);
}

void PlaceMapButtonsMapShown(bool portrait) {
  const int H = gScreenHeight;
  const int h = gNavEdition ? (H - gSoftButtonTop - 2 - 16) / 2 : (H - gSoftButtonTop - 4 - 16) / 3;
  gMapButtonHeight = h;
  int w, x0;
  if (portrait) {
    w = (gSoftButtonLeft - gInfoColumnWidth - 40 - 2) / 2;
    x0 = gProfileLeft + gInfoColumnWidth + 10;
  } else {
    const int e = gScreenWidth <= 800 ? gProfilePlotWidth / 3 : gProfilePlotWidth / 2;
    w = (gProfilePlotWidth - e) / 2 + 6;
    x0 = gProfileLeft;
  }
  const int row2 = H - 16 - 2 - 2 * h, row3 = H - 16 - h;
  for (int i = 0; i < 2; ++i) PlaceMapButton(i, x0 + i * (w + 2), row2, w, h, SHOW);
  for (int i = 2; i < 4; ++i) PlaceMapButton(i, x0 + (i - 2) * (w + 2), row3, w, h, SHOW);
  if (gNavEdition) {
    for (int i = 4; i < 7; ++i) {
      if (!gMapButtons[i]) continue;
      ShowWindow(gMapButtons[i], SW_HIDE);
      EnableWindow(gMapButtons[i], FALSE);
    }
    return;
  }
  const int width4 = portrait ? 2 * gSoftButtonWidth + 2 : gSoftButtonWidth;
  for (int i = 4; i < 7; ++i) PlaceMapButton(i, gSoftButtonLeft, gSoftButtonTop + (i - 4) * (h + 2), width4, h, HIDE);
  PlaceMapButton(7, x0, gSoftButtonTop, 2 * w + 2, h, SHOW);
  PlaceMapButton(8, x0, gSoftButtonTop, 2 * w + 2, h, HIDE);
}

void EnableMapButtons() {
  const bool usable = gGPSEnabled != 0 && gMapVisible != 0 && gLoggingState != LOG_MONITORING;
  for (int i = 0; i < MAP_BUTTON_COUNT; ++i) {
    if (!gMapButtons[i]) continue;
    const bool zoomButton = i >= 4 && i <= 6;
    EnableWindow(gMapButtons[i], usable && !zoomButton);
  }
}

}  // namespace

void PlaceSoftButtons(bool portrait) {
  if (portrait) {
    PlacePortrait();
    return;
  }
  const int H = gScreenHeight;
  gSoftButtonTop = gUpperAreaHeight + gTextLinePitch - 2;
  gSoftButtonHeight = (H - gSoftButtonTop - 2 - 16) / 2;
  if (gMapVisible == 1)
    PlaceLandscapeMapShown();
  else
    PlaceLandscapeMapHidden(gTextHeight);
}

void PlaceMapButtons(bool portrait) {
  if (gMapVisible == 1)
    PlaceMapButtonsMapShown(portrait);
  else
    PlaceMapButtonsMapHidden();
  EnableMapButtons();
}

void PlaceChannelCheckBoxes(bool portrait) {
  if (gProduct == PRODUCT_MG601) return;
  const int P = gTextLinePitch;
  const bool eightBoxes = gProduct == PRODUCT_RI384 || gProduct == PRODUCT_CS21;
  int offset = 0;
  if (gProduct == PRODUCT_RA31 || gProduct == PRODUCT_RI38 || gProduct == PRODUCT_DI34) offset = 2;
  if (eightBoxes) offset = portrait ? 0 : -4;
  int count = gProduct == PRODUCT_RI61RE2 ? 3 : 4 - offset;
  // All eight boxes are shown, so in portrait all eight move beside the
  // numbers panel rather than four staying where creation put them.
  if (eightBoxes && portrait) count = CHANNEL_BOX_MAX;
  const int left = gNumbersWindowLeft - 17;
  for (int i = 0; i < count && i < CHANNEL_BOX_MAX; ++i) {
    if (!gChannelCheckBoxes[i]) continue;
    if (eightBoxes && !portrait)
      MoveWindow(gChannelCheckBoxes[i], left, gNumbersWindowTop + TruncToPixel(i * 0.84 * P) - 30, 14, 10, FALSE);
    else
      MoveWindow(gChannelCheckBoxes[i], left, gNumbersWindowTop + (i + offset) * P + 10, 14, 14, FALSE);
  }
  if (gProduct == PRODUCT_RI61RE2 && gSensorCount >= 1) {
    for (int i = 0; i < CHANNEL_BOX_SECOND_ROW; ++i)
      if (gChannelCheckBoxes2[i])
        MoveWindow(gChannelCheckBoxes2[i], left, gNumbersWindowTop + (i + 3) * P + 10, 14, 14, FALSE);
  }
}
