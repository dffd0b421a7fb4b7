// Making one precomputed information panel current, and the rows whose
// place depends on the view: the attitude row above the profile, the CS-21
// status fields and the RI61-DI2 tilt panel. Also the two entry points the
// survey start and Toggle View use.
#include <algorithm>
#include <cstdio>

#include "common/helpers.h"
#include "app/logscreen/layout.h"
#include "app/logscreen/layout_internal.h"
#include "app/logscreen/neighbours.h"
#include "settings/settings.h"

namespace {

void MakeSetCurrent(const InfoPanelLayout& set) {
  gFileNameRect = set.fileName;
  gLineNameRect = set.lineName;
  gStationRect = set.station;
  gCountRect = set.count;
  gElapsedTimeRect = set.elapsedTime;
  gInfoLabelLeft = set.infoLabelLeft;
  for (int i = 0; i < GPS_RECT_COUNT; ++i) gGPSFieldRects[i] = set.gps[i];
  gGPSLabelLeft = set.gpsLabelLeft;
  gGPSDisabledLeft = set.gpsDisabledLeft;
  gDOPValueLeft = set.dopValueLeft;
  gSatLabelLeft = set.satLabelLeft;
  gInfoColumn1Left = set.columns[0];
  gInfoColumn2Left = set.columns[1];
  gInfoColumn2Right = set.columns[2];
  gInfoPanelTop = set.rowTop[4];
  gInfoLastRowTop = set.rowTop[0];
  gSpeedLabelLeft = set.speedLabelLeft;
  gSpeedTextRect = set.speedText;
  gStatusFieldRects[STATUS_CURRENT] = set.status[STATUS_CURRENT];
  gStatusFieldRects[STATUS_MODE] = set.status[STATUS_MODE];
  gStatusFieldRects[STATUS_BATTERY] = set.status[STATUS_BATTERY];
  gRE2BatteryLabelLeft = set.batteryLabelLeft;
  gRE2CurrentLabelLeft = set.currentLabelLeft;
  gNumbersRects[0] = set.lamps[0];
  gNumbersRects[1] = set.lamps[1];
  gGradientLabelRect = set.gradientLabel;
  if (set.markerSet) gMarkerRect = set.marker;
  gStatusBlockHeight = set.blockHeight;
  gInfoPanelFrames[0] = set.frames[0];
  gInfoPanelFrames[1] = set.frames[1];
}

void LayoutAttitudeRow(HDC hdc) {
  const int P = gTextLinePitch, L = gCurveWindowLeft;
  const int wa = MeasureText(hdc, gFontPanelBold, L"R:-888.888 P:-888.888 Y:-888.888");
  int gap = gProfilePlotWidth - wa < 61 ? (gProfilePlotWidth - wa - 10) / 2 : 30;
  if (gap < 3) gap = 5;
  int offset;
  if (gMapVisible == 1) {
    offset = (gProfilePlotWidth - wa - 2 * gap) / 2;
    if (offset < 0) offset = 0;
  } else {
    offset = L + gCurveWindowWidth - wa - 2 * gap - 10;
  }
  int top = gProfileTop - P + (gPortraitLayout == 1 ? 2 : 0);
  if (top < 2) top = 2;
  const int bottom = gProfileTop;
  const int wValue = MeasureText(hdc, gFontPanelBold, L"-888.888");
  const WCHAR* labels[3] = {L"R:", L"P:", L"Y:"};
  const int labelSlots[3] = {SLAM_LABEL_R, SLAM_LABEL_P, SLAM_LABEL_Y};
  int x = gProfileLeft + offset;
  for (int i = 0; i < 3; ++i) {
    const int wLabel = MeasureText(hdc, gFontPanel, labels[i]);
    gSLAMLabelRects[labelSlots[i]] = {x, top, x + wLabel, bottom};
    x += wLabel;
    const int width = i == 2 ? wValue + 2 : wValue;
    gAttitudeRects[i] = {x, top, x + width, bottom};
    x += width + gap;
  }
  const int rLeft = gSLAMLabelRects[SLAM_LABEL_R].left;
  gSLAMLabelRects[SLAM_LABEL_SLAM] = {gMapWindowLeft + gMapWindowWidth + 10, top,
                                      rLeft + MeasureText(hdc, gFontPanel, L"SLAM:"), bottom};
}

// The tilt row from x along the line from top to bottom: its title, and
// the labels and values of roll and pitch, 10 pixels apart.
void LayTiltRow(HDC hdc, int x, int top, int bottom) {
  RECT* const places[5] = {&gTiltLabelRects[TILT_LABEL_TITLE], &gTiltLabelRects[TILT_LABEL_ROLL], &gTiltValueRects[0],
                           &gTiltLabelRects[TILT_LABEL_PITCH], &gTiltValueRects[1]};
  for (int i = 0; i < 5; ++i) {
    const int w = TiltRowItemWidth(hdc, i);
    *places[i] = {x, top, x + w, bottom};
    x += w + 10;
  }
}

// With the map hidden the tilt row shares the line above the speed bar with
// the speed text, centred over the bar: where the row would reach it (a
// screen of 800 pixels or less), the speed text moves right of the row,
// short of the scale's last label. Without the tilt meter the row is its
// title alone: the roll and pitch places stay empty, and a speed text moved
// past them would have too little room left for its value.
void MoveSpeedTextPastTiltRow(HDC hdc) {
  const RECT& rowEnd = gTiltEnabled == 1 ? gTiltValueRects[1] : gTiltLabelRects[TILT_LABEL_TITLE];
  const int shift = rowEnd.right + 10 - gSpeedLabelLeft;
  if (shift <= 0) return;
  gSpeedLabelLeft += shift;
  gSpeedTextRect.left += shift;
  char fastest[32];
  std::snprintf(fastest, sizeof fastest, "%0.1f", gSpeedScaleMax);
  WCHAR wide[32];
  WidenString(fastest, wide);
  const int lastLabelLeft = gCurveWindowLeft + gCurveWindowWidth - MeasureText(hdc, gFontPanel, wide);
  gSpeedTextRect.right = std::min(static_cast<int>(gSpeedTextRect.right) + shift, lastLabelLeft - 4);
}

// Where the tilt row goes: beside the bar's bottom label below a wide
// profile; a line lower below a narrow one (the screen layout keeps that
// line free), or under the speed bar of a map narrowed for the profile; on
// the speed line, left of the speed, when the map is hidden and the profile
// spans the screen; under the profile in portrait, between the bars and the
// soft buttons.
void LayoutTiltPanel(HDC hdc) {
  int top = gBarWindowTop + gBarHeight + 3;
  int bottom = top + gTextLinePitch + 2;
  int x = gMapWindowLeft + gMapWindowWidth + 10;
  if (gPortraitLayout == 1) {
    // The line between the bars and the soft buttons is one text high.
    x = gProfileLeft;
    top = gBarWindowTop + gBarHeight + 1;
    bottom = std::min(bottom, gSoftButtonTop - 1);
    // Only a frame below the row cuts it short (with the map hidden the
    // information panel stands above it).
    for (const RECT& frame : gInfoPanelFrames)
      if (frame.top > top) bottom = std::min(bottom, static_cast<int>(frame.top) - 1);
  } else if (gMapVisible != 1) {
    char slowest[32];
    std::snprintf(slowest, sizeof slowest, "%0.1f", gSpeedScaleMin);
    WCHAR wide[32];
    WidenString(slowest, wide);
    top = gSpeedTextRect.top;
    bottom = gSpeedTextRect.bottom;
    x = gCurveWindowLeft + MeasureText(hdc, gFontPanel, wide) + 20;
  } else if (TiltRowFitsUnderMap()) {
    x = gLineUnderMap.left;
    top = gLineUnderMap.top;
    bottom = gLineUnderMap.bottom;
  } else if (NarrowInfoPanelInUse()) {
    top = gBarWindowTop + gBarHeight + gTextHeight + 3;
    bottom = top + gTextLinePitch + 2;
  }
  LayTiltRow(hdc, x, top, bottom);
  if (gPortraitLayout != 1 && gMapVisible != 1) MoveSpeedTextPastTiltRow(hdc);
}

void LayoutScreenForShape() {
  if (gPortraitLayout == 1)
    LayoutScreenLogPortrait();
  else
    LayoutScreenLogLandscape();
}

}  // namespace

void ApplyPanelLayout(HWND window) {
  MakeSetCurrent(gMapVisible == 1 ? gInfoPanelMapShown : gInfoPanelMapHidden);
  gCalibTextRect = {gMapWindowLeft, gSpeedTextRect.top, gMapWindowLeft + gMapWindowWidth, gSpeedTextRect.bottom};
  HDC hdc = GetDC(window);
  LayoutAttitudeRow(hdc);
  if (gProduct == PRODUCT_CS21) LayoutCS21Status(hdc);
  if (gProduct == PRODUCT_RI61DI2) LayoutTiltPanel(hdc);
  LayoutInversionFields(hdc);
  LayoutTopLineFieldsOfView(hdc);
  ReleaseDC(window, hdc);
}

void LayoutLoggingScreenForRun() {
  // Each panel set is measured on the geometry of its own view, so a run
  // that starts with the map hidden still shows a sound panel once the
  // operator brings the map back; the top line follows the map's place.
  const int view = gMapVisible;
  FitInfoColumnToText(gScreenLogWnd);
  gMapVisible = 1;
  LayoutScreenForShape();
  LayoutStatusPanel(gScreenLogWnd);
  if (NarrowInfoPanelInUse())
    LayoutInfoPanelNarrow(gScreenLogWnd);
  else
    LayoutInfoPanelWide(gScreenLogWnd);
  gMapVisible = 0;
  LayoutScreenForShape();
  LayoutInfoPanelMapHidden(gScreenLogWnd);
  gMapVisible = view;
  LayoutScreenForShape();
  ApplyPanelLayout(gScreenLogWnd);
}

void RelayoutLoggingScreenView() {
  LayoutScreenForShape();
  ApplyPanelLayout(gScreenLogWnd);
}
