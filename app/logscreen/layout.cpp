// The logging screen's screen layout for landscape and portrait screens:
// the profile column, the map, the bar panel, the numbers panel and the speed
// bar, then the product's windows and the buttons.
#include <algorithm>

#include "app/logscreen/layout.h"
#include "app/logscreen/layout_internal.h"
#include "app/logscreen/neighbours.h"
#include "settings/settings.h"

namespace {

enum { MARGIN = 20, PANEL_WIDTH = 110, SPEED_BAR_HEIGHT = 8 };

void HideDisplayWindows() {
  for (HWND w : {gCurveWnd1, gCurveWnd2, gCurveWnd3, gDecayWnd, gBarQWnd, gBarIWnd})
    if (w) ShowWindow(w, SW_HIDE);
}

// Writes what both operations fix whatever the screen.
void SetFixedValues() {
  gCurveWindowLeft = MARGIN;
  gCurveWindowTop = MARGIN;
  gNumbersPanelWidth = PANEL_WIDTH;
  gBarWindowGap = 2;
  gSpeedBarHeight = SPEED_BAR_HEIGHT;
  gSoftButtonGap = 2;
}

// The numbers window, hidden while it moves; the RI38-4 and CS-21 panels are
// taller and, in landscape, reach 40 pixels higher.
void PlaceNumbersWindow(bool portrait) {
  if (!gNumbersWnd) return;
  ShowWindow(gNumbersWnd, SW_HIDE);
  int top = gNumbersWindowTop;
  int height = gNumbersPanelHeight;
  if (gProduct == PRODUCT_MG601) {
    height = gNumbersPanelHeight / 2;
  } else if (gProduct == PRODUCT_RI384 || gProduct == PRODUCT_CS21) {
    if (portrait) {
      top = gBarWindowTop;
    } else {
      top -= 40;
      height += 50;
    }
  }
  MoveWindow(gNumbersWnd, gNumbersWindowLeft, top, PANEL_WIDTH, height, FALSE);
  ShowWindow(gNumbersWnd, SW_SHOW);
}

// The products whose profiles are their own windows (the second and third)
// leave the first one hidden.
void PlaceFirstProfile(int top, int height) {
  if (gProduct == PRODUCT_RI61RE2 || gProduct == PRODUCT_MG601 || gProduct == PRODUCT_RI384 || gProduct == PRODUCT_CS21)
    return;
  PlaceChild(gCurveWnd1, gProfileLeft, top, gProfilePlotWidth, height, true);
}

}  // namespace

void SetMapWindowSquare(int side) {
  gMapWindowLeft = MARGIN;
  gMapWindowTop = MARGIN;
  gMapWindowWidth = side;
  gMapWindowHeight = side;
  gTileWidth = side - 2;
  gTileHeight = side - 2;
  gTileStepX = side - 3;
  gTileStepY = side - 3;
}

void UpdateSpeedPixelsPerUnit() {
  const double range = gSpeedScaleMax - gSpeedScaleMin;
  gSpeedPixelsPerUnit = range > 0.0 ? gSpeedBarWidth / range : 0.0;
}

bool IsNarrowProfilePlot(int plotWidth) { return plotWidth < 301; }

int MapHiddenBlockWidth() { return std::max(gCurveWindowWidth / 4, gInfoColumnWidth + 4); }

int MapHiddenBlocksRight() { return 20 + std::max(2 * gCurveWindowWidth / 4, 2 * MapHiddenBlockWidth()); }

bool NarrowInfoPanelInUse() { return gPortraitLayout != 1 && IsNarrowProfilePlot(gProfilePlotWidth); }

bool HasTiltRow() { return gProduct == PRODUCT_RI61DI2; }

bool HasTallNumbersPanel() { return gProduct == PRODUCT_RI61RE2 || gProduct == PRODUCT_MG601; }

int TiltRowItemWidth(HDC hdc, int item) {
  switch (item) {
    case 0: return MeasureText(hdc, gFontPanel, gTiltEnabled ? L"Tilt Meter:" : L"Tilt Meter: Disabled");
    case 1: return MeasureText(hdc, gFontPanel, L"Roll:");
    case 3: return MeasureText(hdc, gFontPanel, L"Pitch:");
    default: return MeasureText(hdc, gFontPanelBold, L"-8888.88");
  }
}

RECT gLineUnderMap;

bool TiltRowFitsUnderMap() {
  if (!HasTiltRow() || gLineUnderMap.bottom <= gLineUnderMap.top) return false;
  // Without the tilt meter the row is its title alone.
  HDC hdc = GetDC(gScreenLogWnd);
  int width = TiltRowItemWidth(hdc, 0);
  if (gTiltEnabled == 1)
    for (int i = 1; i < 5; ++i) width += 10 + TiltRowItemWidth(hdc, i);
  ReleaseDC(gScreenLogWnd, hdc);
  return width <= gLineUnderMap.right - gLineUnderMap.left;
}

void PlaceChild(HWND child, int x, int y, int width, int height, bool shown) {
  if (!child) return;
  MoveWindow(child, x, y, width, height, FALSE);
  ShowWindow(child, shown ? SW_SHOW : SW_HIDE);
}

void PlaceSpeedBar(int left, int top, int width, bool shown) {
  gSpeedBarLeft = left;
  gSpeedBarTop = top;
  gSpeedBarWidth = width;
  gSpeedBarHeight = SPEED_BAR_HEIGHT;
  UpdateSpeedPixelsPerUnit();
  PlaceChild(gSpeedWnd, left, top, width, SPEED_BAR_HEIGHT, shown);
}

void LayoutScreenLogLandscape() {
  const int W = gScreenWidth, H = gScreenHeight, P = gTextLinePitch;
  SetFixedValues();
  const int U = TruncToPixel(H * 0.6);
  const int S = (P - 4) * 5 + 10;
  gUpperAreaHeight = U;
  gStatusBlockHeight = S;
  // The map is as high as the screen allows, but leaves the profile beside
  // it room for the information panel's blocks stacked below it (a screen
  // narrower than 800 pixels).
  const int mapShownSide =
      std::min(H - 14 - 20 - 8 - P - 2, W - PANEL_WIDTH - 60 - 6 - gInfoColumnWidth);
  const int mapShownPlotWidth = W - PANEL_WIDTH - 60 - mapShownSide - 6;
  // The map-shown profile leaves room below it for the information panel:
  // one block beside the other under a wide profile, the two blocks stacked
  // under a narrow one (also on screens 1000 pixels wide or less).
  const bool sideBySide = W > 1000 && !IsNarrowProfilePlot(mapShownPlotWidth);
  const int profileHeightMapShown = sideBySide ? U - S - 20 : U - 2 * S - 20;

  gNumbersWindowLeft = W - PANEL_WIDTH - MARGIN;
  gNumbersPanelHeight = HasTallNumbersPanel() ? 6 * P + 10 : 4 * P + 10;
  gNumbersWindowTop = U - gNumbersPanelHeight;
  gCurveWindowHeight = U - 20;
  gCurveWindowWidth = W - PANEL_WIDTH - 60;
  gBarWindowLeft = gNumbersWindowLeft;
  gBarWindowTop = 20;
  gBarPanelWidth = PANEL_WIDTH;
  const int labelBand = TruncToPixel((HasTallNumbersPanel() ? 1.0 : 3.5) * P);
  gBarHeight = U - gNumbersPanelHeight - 20 - labelBand;

  const int mapHiddenProfileHeight = H - 20 - S - 8 - 16 - 8 - P;
  const int mapHiddenSpeedTop = H - S - 8 - 16 - 8;
  gInversionBand = {};
  gAttitudeBand = {};
  gLineUnderMap = {};
  if (gMapVisible != 1) {
    gCurveWindowHeight = mapHiddenProfileHeight;
    gCurve1PlotHeight = gCurveWindowHeight;
    gProfileTop = 20;
    gProfileLeft = 20;
    gProfilePlotWidth = gCurveWindowWidth;
    if (gMapWnd) ShowWindow(gMapWnd, SW_HIDE);
    PlaceSpeedBar(20, mapHiddenSpeedTop, gCurveWindowWidth, gGPSEnabled == 1);
    gNumbersWindowTop = 20 + gCurveWindowHeight - gNumbersPanelHeight;
    gBarHeight = gNumbersWindowTop - 20 - labelBand;
    // The inversion fields take rows under the profiles, which give them
    // up; the bars keep their height.
    const int band = InversionBandHeight(gCurveWindowWidth);
    gCurveWindowHeight -= band;
    gCurve1PlotHeight = gCurveWindowHeight;
    gInversionBand = RectAt(20, 20 + gCurveWindowHeight, gCurveWindowWidth, band);
  } else {
    // Beside a narrow profile, or where the row under the profiles is too
    // short for them, the inversion fields have no room right of the map:
    // the map gives up rows for them under its speed bar. Where the profile
    // is too narrow for them and the strip charts, the CS-21's attitude
    // indicator and status rows take a band below those: the map gives up
    // what the room under it lacks. Both bands are as high as the map's
    // width makes them, which they narrow: a few passes settle it.
    const bool inversionUnder = !sideBySide || !InversionRowFitsBesideMap(mapShownSide);
    const bool attitudeUnder =
        gProduct == PRODUCT_CS21 &&
        !AttitudeFitsBesideCharts(mapShownPlotWidth - 6, std::min(profileHeightMapShown, gBarHeight));
    const int roomUnderMap = H - gSoftButtonBottomMargin - (20 + mapShownSide + P + 2 + SPEED_BAR_HEIGHT);
    int side = mapShownSide, band = 0, attitude = 0;
    for (int pass = 0; pass < 4; ++pass) {
      band = inversionUnder ? InversionBandHeight(side) : 0;
      attitude = attitudeUnder ? AttitudeBandHeight(side) + 2 : 0;
      side = mapShownSide - band - (attitudeUnder ? std::max(0, attitude - roomUnderMap) : 0);
    }
    if (inversionUnder) gInversionBand = RectAt(20, 20 + side + P + 2 + SPEED_BAR_HEIGHT, side, band);
    if (attitudeUnder) gAttitudeBand = RectAt(20, 20 + side + P + 2 + SPEED_BAR_HEIGHT + band + 2, side, attitude - 2);
    // A map narrowed for the profile leaves a line free under its speed bar
    // (and the rows there).
    const int lineTop = 20 + side + P + 2 + SPEED_BAR_HEIGHT + band + attitude + 4;
    if (H - gSoftButtonBottomMargin - lineTop >= P + 2) gLineUnderMap = RectAt(20, lineTop, side, P + 2);
    SetMapWindowSquare(side);
    gProfileLeft = 20 + side + 6;
    gProfilePlotWidth = gCurveWindowWidth - side - 6;
    PlaceChild(gMapWnd, gMapWindowLeft, gMapWindowTop, side, side, true);
    PlaceSpeedBar(20, 20 + side + P + 2, side, true);
    // The RI61-DI2's tilt row has no room beside the bar's bottom label
    // over a narrow profile: it takes a line of its own below that label,
    // unless it has the line under the map.
    int profileHeight = profileHeightMapShown;
    if (!sideBySide && IsNarrowProfilePlot(gProfilePlotWidth) && HasTiltRow() && !TiltRowFitsUnderMap())
      profileHeight -= gTextHeight + 3 + P + 2;
    gCurveWindowHeight = std::min(profileHeight, gBarHeight);
    gBarHeight = gCurveWindowHeight;
    gCurve1PlotHeight = gCurveWindowHeight;
    gProfileTop = 20;
  }

  gSpeedBarTopMapShown = H - 14 - 8;
  gBarHeightMapShown = U - gNumbersPanelHeight - 20 - labelBand;
  gBarHeightMapHidden = mapHiddenProfileHeight - gNumbersPanelHeight - labelBand;
  gSpeedBarTopMapHidden = mapHiddenSpeedTop;

  HideDisplayWindows();
  PlaceFirstProfile(20, gCurveWindowHeight);
  PlaceProductBarsAndProfiles(false);
  PlaceNumbersWindow(false);

  gSideStripLeft = gProfileLeft + gProfilePlotWidth + 3;
  gSideStripWidth = gBarWindowLeft - gSideStripLeft - 3;

  PlaceSoftButtons(false);
  PlaceMapButtons(false);
  PlaceChannelCheckBoxes(false);
}

void LayoutScreenLogPortrait() {
  const int W = gScreenWidth, H = gScreenHeight, P = gTextLinePitch;
  SetFixedValues();
  const int U = TruncToPixel(H * 0.8);
  gUpperAreaHeight = U;
  gCurveWindowHeight = U - 20;
  gLineUnderMap = {};
  gNumbersWindowLeft = W - 130;
  if (HasTallNumbersPanel()) {
    gNumbersPanelHeight = 6 * P + 10;
    gNumbersWindowTop = U - gNumbersPanelHeight;
  } else if (gProduct == PRODUCT_RI384 || gProduct == PRODUCT_CS21) {
    gNumbersPanelHeight = 8 * P;
    gNumbersWindowTop = 20;
  } else {
    gNumbersPanelHeight = 4 * P + 10;
    gNumbersWindowTop = U - gNumbersPanelHeight;
  }
  gCurveWindowWidth = W - PANEL_WIDTH - 60;
  gBarWindowLeft = gNumbersWindowLeft;
  gBarWindowTop = 20;
  gBarPanelWidth = PANEL_WIDTH;
  const int labelBand = TruncToPixel(3.5 * P);
  gBarHeight = U - gNumbersPanelHeight - 20 - labelBand;

  // Below the map come the speed line, the profiles with the bars and
  // numbers beside them, and the soft buttons with the information panel's
  // two blocks stacked beside them, ten rows that must keep a text apart.
  // A screen too short for all of that under a full-width map gets a
  // smaller map.
  const int softButtonTopUnderMap = 6 * P + 28 + gNumbersPanelHeight;
  const int panelRowsHeight = 36 + 10 * (gTextHeight - 2);
  // The inversion fields take rows of their own under the speed bar, which
  // the map or the first profile above it gives up.
  const int band = InversionBandHeight(W - 40);
  const int bandRoom = band > 0 ? band + 2 : 0;  // clear of the bars' scale labels
  // So do the CS-21's attitude indicator and its status rows, below them.
  const int attitude = gProduct == PRODUCT_CS21 ? AttitudeBandHeight(W - 40) + 2 : 0;
  const int side = std::min(W - 40, H - panelRowsHeight - softButtonTopUnderMap) - bandRoom - attitude;
  SetMapWindowSquare(side);
  const int speedTop = 20 + side + P + 2;
  PlaceSpeedBar(20, speedTop, side, gMapVisible == 1 || gGPSEnabled == 1);
  gInversionBand = RectAt(20, speedTop + SPEED_BAR_HEIGHT, W - 40, band);
  gAttitudeBand = attitude > 0 ? RectAt(20, speedTop + SPEED_BAR_HEIGHT + bandRoom + 2, W - 40, attitude - 2) : RECT{};
  const int belowSpeedBar = speedTop + 8 + bandRoom + attitude + P - 2;
  if (gMapVisible == 1) {
    PlaceChild(gMapWnd, gMapWindowLeft, gMapWindowTop, side, side, true);
    gProfileTop = belowSpeedBar;
    gProfileLeft = 20;
    gNumbersWindowTop = gProfileTop + 3 * P;
    gCurve1PlotHeight = gNumbersWindowTop + gNumbersPanelHeight - gProfileTop;
    gBarWindowTop = gProfileTop;
    gBarHeight = gCurve1PlotHeight;
    gBarWindowLeft = gNumbersWindowLeft - 30 - PANEL_WIDTH;
    gProfilePlotWidth = gBarWindowLeft - 30 - 20;
  } else {
    if (gMapWnd) ShowWindow(gMapWnd, SW_HIDE);
    gProfileLeft = 20;
    gProfileTop = 20;
    gProfilePlotWidth = side;
    gCurveWindowWidth = side;
    gCurve1PlotHeight = side;
    gBarWindowTop = belowSpeedBar;
    gNumbersWindowTop = belowSpeedBar + 3 * P;
    gBarHeight = gNumbersWindowTop + gNumbersPanelHeight - gBarWindowTop;
    gBarWindowLeft = gNumbersWindowLeft - 30 - PANEL_WIDTH;
  }
  gBarPanelWidth = PANEL_WIDTH;

  gSpeedBarTopMapShown = H - 14 - 8;
  gBarHeightMapShown = U - gNumbersPanelHeight - 20 - labelBand;
  gSpeedBarTopMapHidden = speedTop;
  gBarHeightMapHidden = gNumbersWindowTop + gNumbersPanelHeight - belowSpeedBar;

  if (HasTallNumbersPanel()) {
    for (HWND w : {gCurveWnd2, gCurveWnd3})
      if (w) ShowWindow(w, SW_HIDE);
  }
  HideDisplayWindows();
  PlaceFirstProfile(gProfileTop, gCurve1PlotHeight);
  PlaceProductBarsAndProfiles(true);
  PlaceNumbersWindow(true);

  gSideStripWidth = TruncToPixel(8 * 1.5);
  if (gMapVisible == 1)
    gSideStripLeft = gProfileLeft + gProfilePlotWidth +
                     (gBarWindowLeft - gProfileLeft - gProfilePlotWidth - gSideStripWidth) / 2;
  else
    gSideStripLeft = gBarWindowLeft - 20 - gSideStripWidth;

  PlaceSoftButtons(true);
  PlaceMapButtons(true);
  PlaceChannelCheckBoxes(true);
}
