// The RI61-RE2's channel indicator and marker field on the logging screen.
// Each reading fills the indicator's alarm boxes and the marker field, so
// the two never share a pixel, whatever the alarm setting (the operator may
// switch the alarm on during a run). The indicator keeps to the map's
// middle on the top line as far as the state line and the map size leave it
// room, and takes the line under a narrowed map where the top line is too
// short for it. The marker keeps the place the view gives it unless the
// indicator is there; then it moves beside the indicator on the top line
// (the indicator giving way a little where that makes room), else onto the
// line under the map, else onto the speed line, left of the speed.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "app/logscreen/layout.h"
#include "app/logscreen/layout_internal.h"
#include "app/logscreen/neighbours.h"
#include "common/helpers.h"
#include "settings/settings.h"

namespace {

constexpr int kGap = 8;  // between the marker and the fields beside it
constexpr int kNone = INT_MIN;

// A free stretch of a line, from its left edge up to its right one.
struct Span {
  int from;
  int to;
};

// The left edge nearest want of a field width wide inside the span; kNone
// when the span is too short for it.
int NearestIn(Span s, int want, int width) {
  if (s.to - s.from < width) return kNone;
  return std::clamp(want, s.from, s.to - width);
}

// The same, kGap clear of a field from busyLeft to busyRight on the line.
int NearestBeside(Span s, int want, int width, int busyLeft, int busyRight) {
  const int before = NearestIn({s.from, busyLeft - kGap}, want, width);
  const int after = NearestIn({busyRight + kGap, s.to}, want, width);
  if (before == kNone) return after;
  if (after == kNone) return before;
  return std::abs(before - want) <= std::abs(after - want) ? before : after;
}

bool Overlap(const RECT& a, const RECT& b) {
  return std::min(a.right, b.right) > std::max(a.left, b.left) && std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

void SetOutline(int box) {
  const RECT& r = gChannelIndicatorRects[box];
  POINT* p = gChannelIndicatorOutlines[box];
  p[0] = {r.left, r.top};
  p[1] = {r.right, r.top};
  p[2] = {r.right, r.bottom};
  p[3] = {r.left, r.bottom};
  p[4] = {r.left, r.top};
  gChannelIndicatorInnerRects[box] = {r.left + 1, r.top + 1, r.right, r.bottom};
}

// The indicator centred on x: its boxes from top + 1 to top + 18, a side
// label left and right of them, and the area round it all from top to
// top + 19.
void PlaceIndicatorAt(HDC hdc, int x, int top) {
  if (gSensorCount != 1) {
    gChannelIndicatorBoxCount = 1;
    gChannelIndicatorRects[0] = {x - 32, top + 1, x + 32, top + 18};
  } else {
    gChannelIndicatorBoxCount = 3;
    gChannelIndicatorRects[0] = {x - 52, top + 1, x - 12, top + 18};
    gChannelIndicatorRects[1] = {x - 12 + 3, top + 1, x + 12 - 3, top + 18};
    gChannelIndicatorRects[2] = {x + 12, top + 1, x + 52, top + 18};
  }
  for (int i = 0; i < gChannelIndicatorBoxCount; ++i) SetOutline(i);
  const int w = MeasureText(hdc, gFontPanel, L"E");
  const int leftmost = gChannelIndicatorRects[0].left;
  const int rightmost = gChannelIndicatorRects[gChannelIndicatorBoxCount - 1].right;
  gChannelIndicatorLabelRects[0] = {leftmost - 1 - (w + 2), top + 1, leftmost - 1, top + 18};
  gChannelIndicatorLabelRects[1] = {rightmost + 3, top + 1, rightmost + 3 + w + 1, top + 18};
  gChannelIndicatorRects[3] = {gChannelIndicatorLabelRects[0].left, top, gChannelIndicatorLabelRects[1].right,
                               top + 19};
}

int MapMiddle() { return gMapWindowLeft + gMapWindowWidth / 2; }

// The x the indicator's boxes are centred on.
int IndicatorMiddle() {
  return (gChannelIndicatorRects[0].left + gChannelIndicatorRects[gChannelIndicatorBoxCount - 1].right) / 2;
}

// Where the top line's free stretch after the state line ends: at the map
// size (as wide as its widest text) over the map, at the end of the
// profile with the map hidden, and before the battery label where the
// status fields share the top line.
int TopLineEnd(HDC hdc) {
  int end = gMapVisible == 1 ? gCurveWindowLeft + gMapWindowWidth - MeasureText(hdc, gFontPanel, kMapSizeSample)
                             : gCurveWindowLeft + gCurveWindowWidth;
  if (gStatusFieldRects[STATUS_BATTERY].bottom <= 20) end = std::min(end, gRE2BatteryLabelLeft);
  return end;
}

// Places the indicator for the view; false when it is not on the top line.
bool LayoutIndicator(HDC hdc, Span top) {
  const int middle = MapMiddle();
  PlaceIndicatorAt(hdc, middle, 0);
  const RECT area = gChannelIndicatorRects[3];
  const int left = NearestIn(top, area.left, area.right - area.left);
  if (left != kNone) {
    if (left != area.left) PlaceIndicatorAt(hdc, middle + left - area.left, 0);
    return true;
  }
  const RECT& line = gLineUnderMap;
  if (gMapVisible == 1 && line.bottom > line.top) {
    PlaceIndicatorAt(hdc, middle, line.top);
    return false;
  }
  return true;  // no room anywhere: it stays over the map's middle
}

void PutMarkerOnTopLine(int left, int width) { gMarkerRect = {left, 0, left + width, 20}; }

// The marker on the top line beside the indicator there, moving the
// indicator as little as leaves room for the marker at either end of the
// line; false when the line is too short for both.
bool MarkerBesideIndicatorOnTopLine(HDC hdc, Span top, int want, int width) {
  const RECT area = gChannelIndicatorRects[3];
  const Span line = {top.from + kGap, top.to - kGap};
  const int left = NearestBeside(line, want, width, area.left, area.right);
  if (left != kNone) {
    PutMarkerOnTopLine(left, width);
    return true;
  }
  const int areaWidth = area.right - area.left;
  const int afterMarker = line.from + width + kGap;  // the marker first
  const int beforeMarker = line.to - width - kGap - areaWidth;  // the indicator first
  const bool afterFits = afterMarker + areaWidth <= top.to;
  const bool beforeFits = beforeMarker >= top.from;
  if (!afterFits && !beforeFits) return false;
  const bool markerFirst =
      afterFits && (!beforeFits || std::abs(afterMarker - area.left) <= std::abs(beforeMarker - area.left));
  const int indicatorLeft = markerFirst ? afterMarker : beforeMarker;
  PlaceIndicatorAt(hdc, IndicatorMiddle() + indicatorLeft - area.left, 0);
  PutMarkerOnTopLine(markerFirst ? line.from : line.to - width, width);
  return true;
}

void PlaceMarker(HDC hdc, Span top, bool indicatorOnTop) {
  const RECT area = gChannelIndicatorRects[3];
  if (!Overlap(gMarkerRect, area)) return;
  // Moved, it is as wide as the bold word its painter writes.
  const int width = MeasureText(hdc, gFontPanelBold, L"MARKER") + 2;
  const int want = gMarkerRect.left;
  if (indicatorOnTop) {
    if (MarkerBesideIndicatorOnTopLine(hdc, top, want, width)) return;
  } else {
    const int left = NearestIn({top.from + kGap, top.to - kGap}, want, width);
    if (left != kNone) {
      PutMarkerOnTopLine(left, width);
      return;
    }
  }
  const RECT& line = gLineUnderMap;
  if (gMapVisible == 1 && line.bottom > line.top) {
    const Span under = {line.left, line.right};
    const int left = indicatorOnTop ? NearestIn(under, MapMiddle() - width / 2, width)
                                    : NearestBeside(under, want, width, area.left, area.right);
    if (left != kNone) {
      gMarkerRect = {left, line.top, left + width, line.top + 17};
      return;
    }
  }
  // The speed line's slowest label stands at its left end.
  char slowest[32];
  std::snprintf(slowest, sizeof slowest, "%0.1f", gSpeedScaleMin);
  WCHAR wide[32];
  WidenString(slowest, wide);
  const int from = gCurveWindowLeft + MeasureText(hdc, gFontPanel, wide) + 20;
  const int left = NearestIn({from, gSpeedLabelLeft - kGap}, from, width);
  if (left != kNone) gMarkerRect = {left, gSpeedTextRect.top, left + width, gSpeedTextRect.bottom};
}

}  // namespace

void LayoutChannelIndicator(HDC hdc) { PlaceIndicatorAt(hdc, MapMiddle(), 0); }

void LayoutRE2IndicatorAndMarker(HDC hdc) {
  const Span top = {gStateLineRect.right, TopLineEnd(hdc)};
  const bool onTop = LayoutIndicator(hdc, top);
  PlaceMarker(hdc, top, onTop);
}
